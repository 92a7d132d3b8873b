package net.tessivane.testing;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A league server on 127.0.0.1 and an ephemeral port. Every request must carry "sign", the MD5
 * of the salt followed by the request's signed message, or it gets 403; otherwise it gets the
 * reply scripted for its path (404 when none is). Requests are kept as "METHOD /path?query body".
 */
public final class FakeLeagueServer {
    private static final String[] PATHS = {
        "/auth/login", "/league/rank", "/league/submit", "/league/award", "/auth/connectfb", "/auth/disconnectfb"};

    private static HttpServer server;
    private static String salt = "";
    private static final Map<String, String[]> replies = new HashMap<>();
    private static final List<String> requests = new ArrayList<>();

    private FakeLeagueServer() {}

    /** Starts the server (once) and returns its port. */
    public static synchronized int start(String signingSalt) throws IOException {
        salt = signingSalt;
        if (server != null) {
            return server.getAddress().getPort();
        }
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 16);
        for (String path : PATHS) {
            server.createContext(path, FakeLeagueServer::handle);
        }
        server.start();
        return server.getAddress().getPort();
    }

    public static synchronized void stop() {
        if (server != null) {
            server.stop(0);
            server = null;
        }
        replies.clear();
        requests.clear();
    }

    public static synchronized void setReply(String path, String status, String body) {
        replies.put(path, new String[] {status, body});
    }

    public static synchronized String[] requests() {
        return requests.toArray(new String[0]);
    }

    private static void handle(HttpExchange exchange) throws IOException {
        String path = exchange.getRequestURI().getRawPath();
        String query = exchange.getRequestURI().getRawQuery();
        String body = new String(exchange.getRequestBody().readAllBytes(), StandardCharsets.UTF_8);
        Map<String, String> parameters = parameters(query);
        parameters.putAll(parameters(body));
        String[] reply;
        synchronized (FakeLeagueServer.class) {
            requests.add(exchange.getRequestMethod() + " " + path + (query == null ? "" : "?" + query)
                    + (body.isEmpty() ? "" : " " + body));
            boolean signed = md5(salt + signedMessage(path, parameters)).equals(parameters.get("sign"));
            reply = !signed ? new String[] {"403", "{\"code\":403}"} : replies.getOrDefault(path, new String[] {"404", ""});
        }
        byte[] bytes = reply[1].getBytes(StandardCharsets.UTF_8);
        exchange.sendResponseHeaders(Integer.parseInt(reply[0]), bytes.length == 0 ? -1 : bytes.length);
        try (OutputStream out = exchange.getResponseBody()) {
            out.write(bytes);
        }
    }

    private static String signedMessage(String path, Map<String, String> p) {
        String token = p.getOrDefault("token", "");
        switch (path) {
            case "/league/submit":
                return p.getOrDefault("score", "") + token;
            case "/league/award":
                return p.getOrDefault("league_id", "") + token;
            case "/auth/connectfb":
                return p.getOrDefault("fbtoken", "") + token;
            default:
                return token;
        }
    }

    private static Map<String, String> parameters(String text) {
        Map<String, String> result = new HashMap<>();
        if (text == null || text.isEmpty()) {
            return result;
        }
        for (String pair : text.split("&")) {
            int equals = pair.indexOf('=');
            if (equals > 0) {
                result.put(pair.substring(0, equals), pair.substring(equals + 1));
            }
        }
        return result;
    }

    private static String md5(String text) {
        try {
            StringBuilder hex = new StringBuilder();
            for (byte b : MessageDigest.getInstance("MD5").digest(text.getBytes(StandardCharsets.UTF_8))) {
                hex.append(String.format("%02x", b));
            }
            return hex.toString();
        } catch (NoSuchAlgorithmException e) {
            return "";
        }
    }
}
