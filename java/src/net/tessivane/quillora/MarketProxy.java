package net.tessivane.quillora;

/** The app's store page; the desktop has no store and says so. */
public final class MarketProxy {
    private MarketProxy() {}

    public static void openAppPageInMarketJNI() {
        System.out.println("MarketProxy: the app's store page was requested (no store on the desktop)");
    }
}
