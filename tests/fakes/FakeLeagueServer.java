package net.tessivane.testing;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.URLDecoder;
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
 * Run by hand (main, see tests/fakes/league-server) it answers every path from a small league
 * of its own instead ({@link DemoLeague}).
 */
public final class FakeLeagueServer {
    private static final String[] PATHS = {
        "/auth/login", "/league/rank", "/league/submit", "/league/award", "/auth/connectfb", "/auth/disconnectfb"};

    private static HttpServer server;
    private static String salt = "";
    private static final Map<String, String[]> replies = new HashMap<>();
    private static final List<String> requests = new ArrayList<>();
    private static DemoLeague demo;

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
            if (!signed) {
                reply = new String[] {"403", "{\"code\":403}"};
            } else if (replies.containsKey(path) || demo == null) {
                reply = replies.getOrDefault(path, new String[] {"404", ""});
            } else {
                reply = demo.reply(path, parameters);
            }
        }
        if (demo != null) {
            System.out.println(exchange.getRequestMethod() + " " + path + " -> " + reply[0]);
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
                // The signature is over the values as sent before encoding.
                result.put(pair.substring(0, equals),
                        URLDecoder.decode(pair.substring(equals + 1).replace("+", "%2B"), StandardCharsets.UTF_8));
            }
        }
        return result;
    }

    /**
     * By hand: --port N --salt S --league N [--award] [--long-list N]; prints the host's flags and
     * runs until killed, and each request it answers.
     */
    public static void main(String[] args) throws IOException {
        int port = 18080;
        String signingSalt = "demo-salt";
        int league = 1;
        boolean award = false;
        int longList = 0;
        for (int i = 0; i < args.length; ++i) {
            switch (args[i]) {
                case "--port":
                    port = Integer.parseInt(args[++i]);
                    break;
                case "--salt":
                    signingSalt = args[++i];
                    break;
                case "--league":
                    league = Integer.parseInt(args[++i]);
                    break;
                case "--award":
                    award = true;
                    break;
                case "--long-list":
                    longList = Integer.parseInt(args[++i]);
                    break;
                default:
                    System.err.println("FakeLeagueServer: unknown argument " + args[i]);
                    System.exit(2);
            }
        }
        salt = signingSalt;
        demo = new DemoLeague(league, award, longList);
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), port), 16);
        for (String path : PATHS) {
            server.createContext(path, FakeLeagueServer::handle);
        }
        server.createContext("/", exchange -> {
            byte[] picture = DemoLeague.picture(exchange.getRequestURI().getPath());
            System.out.println("GET picture -> " + (picture.length == 0 ? 404 : 200));
            exchange.getResponseHeaders().add("Content-Type", "image/jpeg");
            exchange.sendResponseHeaders(picture.length == 0 ? 404 : 200, picture.length == 0 ? -1 : picture.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(picture);
            }
        });
        server.start();
        String base = "http://127.0.0.1:" + server.getAddress().getPort() + "/";
        System.out.println("League " + league + (award ? ", with an award for the league before" : "") + ". Start the game with:");
        System.out.println("  QUILLORA_LEAGUE_SALT=" + signingSalt + " quillora --league-url " + base + " --social-graph-url " + base);
        System.out.flush();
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
