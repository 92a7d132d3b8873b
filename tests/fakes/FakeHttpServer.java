package net.tessivane.testing;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * A local HTTP server on 127.0.0.1 and an ephemeral port for the transport tests:
 * "/ok" 200 "hello", "/missing" 404, "/empty" 200 with no body, "/redirect" 302 to "/ok",
 * "/hang" never answers (until the server stops), "/echo" answers the method, the "X-" headers
 * and the request body, "/large?bytes=N" answers N bytes of 'x' with their length declared
 * ("/large?bytes=N&chunked" in chunks, the length undeclared), "/damaged-jfif" a JFIF JPEG's
 * first bytes followed by bytes that do not decode.
 */
public final class FakeHttpServer {
    private static HttpServer server;
    private static ExecutorService executor;
    private static CountDownLatch stopping;

    private FakeHttpServer() {}

    /** Starts the server (once) and returns its port. */
    public static synchronized int start() throws IOException {
        if (server != null) {
            return server.getAddress().getPort();
        }
        stopping = new CountDownLatch(1);
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 16);
        executor = Executors.newCachedThreadPool();
        server.setExecutor(executor);
        server.createContext("/ok", exchange -> reply(exchange, 200, "hello"));
        server.createContext("/missing", exchange -> reply(exchange, 404, "not here"));
        server.createContext("/empty", exchange -> reply(exchange, 200, ""));
        server.createContext("/redirect", exchange -> {
            exchange.getResponseHeaders().add("Location", "/ok");
            reply(exchange, 302, "");
        });
        CountDownLatch latch = stopping;
        server.createContext("/hang", exchange -> {
            try {
                latch.await(30, TimeUnit.SECONDS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            exchange.close();
        });
        server.createContext("/echo", exchange -> {
            Map<String, String> headers = new TreeMap<>();
            exchange.getRequestHeaders().forEach((name, values) -> {
                if (name.toLowerCase().startsWith("x-")) {
                    headers.put(name.toLowerCase(), String.join(",", values));
                }
            });
            String body = new String(exchange.getRequestBody().readAllBytes(), StandardCharsets.UTF_8);
            reply(exchange, 200, exchange.getRequestMethod() + " " + headers + " " + body);
        });
        server.createContext("/large", FakeHttpServer::large);
        server.createContext("/damaged-jfif", exchange -> {
            byte[] body = new byte[64];
            byte[] start = {(byte) 0xFF, (byte) 0xD8, (byte) 0xFF, (byte) 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
            System.arraycopy(start, 0, body, 0, start.length);
            Arrays.fill(body, start.length, body.length, (byte) 0x5A);
            exchange.sendResponseHeaders(200, body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        });
        server.start();
        return server.getAddress().getPort();
    }

    public static synchronized void stop() {
        if (server == null) {
            return;
        }
        stopping.countDown();
        server.stop(0);
        executor.shutdownNow();
        server = null;
    }

    /** A port that was bound and closed again, so connecting to it is refused. */
    public static int closedPort() throws IOException {
        try (ServerSocket socket = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
            return socket.getLocalPort();
        }
    }

    // Written as it goes, so no reply of any size is held here.
    private static void large(HttpExchange exchange) throws IOException {
        String query = exchange.getRequestURI().getRawQuery();
        long size = 0;
        boolean chunked = false;
        for (String part : query == null ? new String[0] : query.split("&")) {
            if (part.startsWith("bytes=")) {
                size = Long.parseLong(part.substring("bytes=".length()));
            } else if (part.equals("chunked")) {
                chunked = true;
            }
        }
        byte[] block = new byte[64 * 1024];
        Arrays.fill(block, (byte) 'x');
        exchange.sendResponseHeaders(200, chunked ? 0 : size == 0 ? -1 : size);
        try (OutputStream out = exchange.getResponseBody()) {
            for (long left = size; left > 0; left -= block.length) {
                out.write(block, 0, (int) Math.min(left, block.length));
            }
        } catch (IOException e) {
            // The client stopped reading.
        }
    }

    private static void reply(HttpExchange exchange, int status, String body) throws IOException {
        byte[] bytes = body.getBytes(StandardCharsets.UTF_8);
        exchange.sendResponseHeaders(status, bytes.length == 0 ? -1 : bytes.length);
        try (OutputStream out = exchange.getResponseBody()) {
            out.write(bytes);
        }
    }
}
