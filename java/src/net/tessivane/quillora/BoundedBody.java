package net.tessivane.quillora;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.net.http.HttpResponse;
import java.nio.ByteBuffer;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CompletionStage;
import java.util.concurrent.Flow;

/**
 * A reply body gathered up to a bound. A body that declares or reaches more is refused as soon as
 * that is known, so no reply holds more than the bound in memory, and nothing thrown while
 * gathering reaches the HTTP client's own threads (one that dies takes every later request).
 */
final class BoundedBody implements HttpResponse.BodySubscriber<ByteArrayOutputStream> {
    /** The failure of a body past its bound. */
    static final class TooLarge extends IOException {
        private static final long serialVersionUID = 1L;

        TooLarge(long maxLength) {
            super("reply body over " + maxLength + " bytes");
        }
    }

    private final long maxLength;
    private final boolean declaredTooLarge;
    private final ByteArrayOutputStream gathered = new ByteArrayOutputStream();
    private final CompletableFuture<ByteArrayOutputStream> result = new CompletableFuture<>();
    private Flow.Subscription subscription;
    private long received;

    private BoundedBody(long maxLength, boolean declaredTooLarge) {
        this.maxLength = maxLength;
        this.declaredTooLarge = declaredTooLarge;
    }

    static HttpResponse.BodyHandler<ByteArrayOutputStream> handler(long maxLength) {
        return info -> new BoundedBody(maxLength,
                info.headers().firstValueAsLong("Content-Length").orElse(-1) > maxLength);
    }

    @Override
    public void onSubscribe(Flow.Subscription subscription) {
        this.subscription = subscription;
        if (declaredTooLarge) {
            refuse(new TooLarge(maxLength));
        } else {
            subscription.request(1);
        }
    }

    @Override
    public void onNext(List<ByteBuffer> buffers) {
        if (result.isDone()) {
            return;
        }
        try {
            for (ByteBuffer buffer : buffers) {
                int length = buffer.remaining();
                if (received + length > maxLength) {
                    refuse(new TooLarge(maxLength));
                    return;
                }
                received += length;
                byte[] bytes = new byte[length];
                buffer.get(bytes);
                gathered.write(bytes, 0, length);
            }
            subscription.request(1);
        } catch (Throwable e) {
            refuse(e);
        }
    }

    @Override
    public void onError(Throwable error) {
        result.completeExceptionally(error);
    }

    @Override
    public void onComplete() {
        result.complete(gathered);
    }

    @Override
    public CompletionStage<ByteArrayOutputStream> getBody() {
        return result;
    }

    private void refuse(Throwable reason) {
        subscription.cancel();
        result.completeExceptionally(reason);
    }
}
