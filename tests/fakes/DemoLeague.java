package net.tessivane.testing;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import javax.imageio.ImageIO;

/**
 * The league the fake server plays when started by hand: 60 made-up players (a few linked with
 * Facebook), every player the game creates, their best scores from "league/submit", a countdown
 * of two days and three hours from the start, and, with the award flag, an award for any league
 * asked about. With a long list it has that many made-up players and sends every one of them in
 * the rank list, where it otherwise sends the first 50.
 */
final class DemoLeague {
    private static final int OTHERS = 60;
    private static final int SHOWN = 50;
    private static final int SECONDS_LEFT = 2 * 86400 + 3 * 3600;

    private final int league;
    private final boolean award;
    private final int listLength;
    private final long endMillis = System.currentTimeMillis() + SECONDS_LEFT * 1000L;
    private final List<Entry> entries = new ArrayList<>();
    private final Map<String, Entry> byToken = new HashMap<>();

    private static final class Entry {
        final int id;
        final int avatar;
        final String nickname;
        final String facebookId;
        int score;

        Entry(int id, int avatar, String nickname, String facebookId, int score) {
            this.id = id;
            this.avatar = avatar;
            this.nickname = nickname;
            this.facebookId = facebookId;
            this.score = score;
        }
    }

    /** {@code longList} 0: the usual league. */
    DemoLeague(int league, boolean award, int longList) {
        this.league = league;
        this.award = award;
        listLength = longList > 0 ? Integer.MAX_VALUE : SHOWN;
        String[] names = {"Marla", "Tobin", "Quince", "Ysolde", "Bram", "Odile", "Fenn", "Linnea"};
        int others = longList > 0 ? longList : OTHERS;
        for (int i = 0; i < others; ++i) {
            boolean facebook = i % 7 == 1;
            String nickname = facebook || i % 3 == 0 ? names[i % names.length] + " " + (char) ('A' + i % 26) + "." : "";
            int score = Math.max(1, 96000 - i * (longList > 0 ? 4 : 1500));
            entries.add(new Entry(1000 + i, i % 32, nickname, facebook ? "demo" + i : "", score));
        }
    }

    synchronized String[] reply(String path, Map<String, String> parameters) {
        String token = parameters.getOrDefault("token", "");
        Entry self = byToken.get(token);
        if (self == null && token.startsWith("demo-token-")) {
            // A player of an earlier run of this server: the next league knows them too.
            int id = parseInt(token.substring("demo-token-".length()));
            self = new Entry(id, id % 32, "", "", 0);
            byToken.put(token, self);
            entries.add(self);
        }
        switch (path) {
            case "/auth/login":
                if (token.isEmpty()) {
                    int id = 5000 + (int) (System.nanoTime() % 4000);
                    Entry created = new Entry(id, id % 32, "", "", 0);
                    byToken.put("demo-token-" + id, created);
                    System.out.println("new player " + id + ", token demo-token-" + id);
                    entries.add(created);
                    return ok("{\"code\":200,\"token\":\"demo-token-" + id + "\",\"player\":{\"id\":" + id
                            + ",\"avatar\":" + created.avatar + "}}");
                }
                return self == null ? new String[] {"200", "{\"code\":200}"}
                                    : ok("{\"code\":200,\"player\":{\"id\":" + self.id + ",\"avatar\":" + self.avatar + "}}");
            case "/league/rank":
                return self == null ? new String[] {"200", "{\"code\":401}"} : ok(rank(self));
            case "/league/submit":
                if (self == null) {
                    return new String[] {"200", "{\"code\":401}"};
                }
                int submitted = parseInt(parameters.get("score"));
                self.score = Math.max(self.score, submitted);
                System.out.println("player " + self.id + " submitted " + submitted + ", best " + self.score);
                return ok("{\"code\":200,\"bestScore\":" + self.score + ",\"leagueID\":" + league + "}");
            case "/league/award":
                System.out.println((award ? "award" : "no award") + " for league " + parameters.get("league_id"));
                return ok(award ? "{\"code\":200,\"rank\":2,\"lollipop\":2,\"target\":1}" : "{\"code\":200}");
            case "/auth/connectfb":
            case "/auth/disconnectfb":
                return ok("{\"code\":200}");
            default:
                return new String[] {"404", ""};
        }
    }

    private String rank(Entry self) {
        List<Entry> ranked = new ArrayList<>();
        for (Entry entry : entries) {
            if (entry.score > 0) {
                ranked.add(entry);
            }
        }
        ranked.sort((a, b) -> Integer.compare(b.score, a.score));
        StringBuilder list = new StringBuilder();
        for (int place = 0; place < Math.min(listLength, ranked.size()); ++place) {
            Entry entry = ranked.get(place);
            int prize = place == 0 ? 3 : place < 3 ? 2 : place < 10 ? 1 : 0;
            list.append(list.length() == 0 ? "" : ",").append("{\"id\":").append(entry.id)
                    .append(",\"avatar\":").append(entry.avatar).append(",\"score\":").append(entry.score)
                    .append(",\"nickname\":\"").append(entry.nickname).append("\",\"fbuid\":\"")
                    .append(entry.facebookId).append("\",\"award\":{\"lollipop\":").append(prize)
                    .append(",\"target\":").append(prize == 1 ? 0 : prize).append("}}");
        }
        int secondsLeft = (int) Math.max(0, (endMillis - System.currentTimeMillis()) / 1000);
        return "{\"code\":200,\"rank\":" + ranked.indexOf(self) + ",\"leagueID\":" + league + ",\"score\":"
                + self.score + ",\"endTime\":" + secondsLeft + ",\"players\":" + (1200 + entries.size())
                + ",\"rankList\":[" + list + "]}";
    }

    /** A JFIF picture for "/<id>/picture", in a colour of the id's own; empty for other paths. */
    static byte[] picture(String path) throws IOException {
        String[] parts = path.split("/");
        if (parts.length != 3 || !parts[2].equals("picture")) {
            return new byte[0];
        }
        BufferedImage image = new BufferedImage(100, 100, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        g.setColor(Color.getHSBColor((parts[1].hashCode() & 0xff) / 255f, 0.5f, 0.9f));
        g.fillRect(0, 0, 100, 100);
        g.setColor(Color.WHITE);
        g.fillOval(30, 14, 40, 40);
        g.fillOval(14, 58, 72, 60);
        g.dispose();
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        ImageIO.write(image, "jpg", out);
        return out.toByteArray();
    }

    private static String[] ok(String body) {
        return new String[] {"200", body};
    }

    private static int parseInt(String text) {
        try {
            return Integer.parseInt(text);
        } catch (NumberFormatException e) {
            return 0;
        }
    }
}
