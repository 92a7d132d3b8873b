package net.tessivane.quillora;

import net.tessivane.engine.EngineRenderer;

/** Facebook login. The desktop has no Facebook: there is no token and a login fails. */
public final class FacebookManager {
    private FacebookManager() {}

    /** The failure arrives on the rendering thread after the call, as a device's login would. */
    public static void tryToLoginWithFacebookJNI() {
        EngineRenderer.queueEvent(FacebookManager::nativeOnFacebookLoginFailed);
    }

    public static void tryToSendInvitationsToFriendsJNI() {}

    public static String getFacebookTokenJNI() {
        return null;
    }

    static native void nativeOnFacebookLoginCanceled();

    static native void nativeOnFacebookLoginFailed();

    static native void nativeOnFacebookLoginSuccess();

    static native void nativeOnFacebookSendInvitationsSuccess(int count);
}
