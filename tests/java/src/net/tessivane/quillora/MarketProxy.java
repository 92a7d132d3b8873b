package net.tessivane.quillora;

import net.tessivane.testing.Recorder;

public final class MarketProxy {
    private MarketProxy() {}

    public static void openAppPageInMarketJNI() {
        Recorder.record("MarketProxy", "openAppPageInMarketJNI");
    }
}
