package net.tessivane.quillora;

import java.io.ByteArrayOutputStream;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.charset.StandardCharsets;
import java.time.Duration;
import java.util.Map;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;

/**
 * The HTTP transfers of the URL loader. Every outcome goes into the result map ("success",
 * "status"); nothing is thrown back to native code. URLs are never logged: they carry tokens.
 * The native side gives the bound on the reply's body in the result map ("maxBodyLength").
 */
final class HttpTransport {
    private static final long DEFAULT_CONNECT_TIMEOUT_MS = 10_000;
    private static final long DEFAULT_READ_TIMEOUT_MS = 30_000;
    /** For a caller that gives no bound: the native side's bound on a league reply. */
    private static final long DEFAULT_MAX_BODY_LENGTH = 4L << 20;

    private static HttpClient client;
    private static long clientConnectTimeoutMs;

    private HttpTransport() {}

    static void run(String url, Map<String, String> headers, String body, Map<String, String> result,
            ByteArrayOutputStream out) {
        long maxBodyLength = bound(result.get("maxBodyLength"));
        result.put("success", "false");
        long connectTimeoutMs = setting("quillora.http.connectTimeoutMs", DEFAULT_CONNECT_TIMEOUT_MS);
        long readTimeoutMs = setting("quillora.http.readTimeoutMs", DEFAULT_READ_TIMEOUT_MS);
        try {
            HttpRequest.Builder request =
                    HttpRequest.newBuilder(URI.create(url)).timeout(Duration.ofMillis(readTimeoutMs));
            if (body != null) {
                if (headers != null) {
                    for (Map.Entry<String, String> header : headers.entrySet()) {
                        addHeader(request, header.getKey(), header.getValue());
                    }
                }
                request.POST(HttpRequest.BodyPublishers.ofString(body, StandardCharsets.UTF_8));
            } else {
                request.GET();
            }
            CompletableFuture<HttpResponse<ByteArrayOutputStream>> pending =
                    client(connectTimeoutMs).sendAsync(request.build(), BoundedBody.handler(maxBodyLength));
            HttpResponse<ByteArrayOutputStream> response;
            try {
                // The request time-out ends at the reply's headers; this bounds a body that stalls.
                response = pending.get(connectTimeoutMs + 2 * readTimeoutMs, TimeUnit.MILLISECONDS);
            } catch (java.util.concurrent.TimeoutException e) {
                pending.cancel(true);
                throw e;
            }
            response.body().writeTo(out);
            result.put("status", Integer.toString(response.statusCode()));
            result.put("success", "true");
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            reportFailure(e);
        } catch (Throwable e) {
            reportFailure(e);
        }
    }

    private static long bound(String text) {
        try {
            long value = text == null ? DEFAULT_MAX_BODY_LENGTH : Long.parseLong(text);
            return value >= 0 ? value : DEFAULT_MAX_BODY_LENGTH;
        } catch (NumberFormatException e) {
            return DEFAULT_MAX_BODY_LENGTH;
        }
    }

    private static void addHeader(HttpRequest.Builder request, String name, String value) {
        try {
            request.header(name, value);
        } catch (IllegalArgumentException e) {
            // Headers the client sets itself (Content-Length, Host, ...) cannot be given.
        }
    }

    private static void reportFailure(Throwable e) {
        Throwable cause = e.getCause() != null ? e.getCause() : e;
        String what = cause instanceof BoundedBody.TooLarge ? cause.getMessage() : cause.getClass().getSimpleName();
        System.err.println("Quillora: HTTP request failed: " + what);
        // Out of memory, say: the client may have lost threads with it, so the next request
        // gets a client of its own.
        if (cause instanceof Error) {
            dropClient();
        }
    }

    private static synchronized void dropClient() {
        client = null;
    }

    private static synchronized HttpClient client(long connectTimeoutMs) {
        if (client == null || clientConnectTimeoutMs != connectTimeoutMs) {
            client = HttpClient.newBuilder().connectTimeout(Duration.ofMillis(connectTimeoutMs))
                    .followRedirects(HttpClient.Redirect.NORMAL).build();
            clientConnectTimeoutMs = connectTimeoutMs;
        }
        return client;
    }

    private static long setting(String name, long fallback) {
        try {
            long value = Long.parseLong(System.getProperty(name, Long.toString(fallback)));
            return value > 0 ? value : fallback;
        } catch (NumberFormatException e) {
            return fallback;
        }
    }
}
