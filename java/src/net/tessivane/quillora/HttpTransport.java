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
 */
final class HttpTransport {
    private static final long DEFAULT_CONNECT_TIMEOUT_MS = 10_000;
    private static final long DEFAULT_READ_TIMEOUT_MS = 30_000;

    private static HttpClient client;
    private static long clientConnectTimeoutMs;

    private HttpTransport() {}

    static void run(String url, Map<String, String> headers, String body, Map<String, String> result,
            ByteArrayOutputStream out) {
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
            CompletableFuture<HttpResponse<byte[]>> pending =
                    client(connectTimeoutMs).sendAsync(request.build(), HttpResponse.BodyHandlers.ofByteArray());
            HttpResponse<byte[]> response;
            try {
                // The request time-out ends at the reply's headers; this bounds a body that stalls.
                response = pending.get(connectTimeoutMs + 2 * readTimeoutMs, TimeUnit.MILLISECONDS);
            } catch (java.util.concurrent.TimeoutException e) {
                pending.cancel(true);
                throw e;
            }
            out.write(response.body());
            result.put("status", Integer.toString(response.statusCode()));
            result.put("success", "true");
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            reportFailure(e);
        } catch (Exception e) {
            reportFailure(e);
        }
    }

    private static void addHeader(HttpRequest.Builder request, String name, String value) {
        try {
            request.header(name, value);
        } catch (IllegalArgumentException e) {
            // Headers the client sets itself (Content-Length, Host, ...) cannot be given.
        }
    }

    private static void reportFailure(Exception e) {
        Throwable cause = e.getCause() != null ? e.getCause() : e;
        System.err.println("Quillora: HTTP request failed: " + cause.getClass().getSimpleName());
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
