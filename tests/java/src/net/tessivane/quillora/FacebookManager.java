package net.tessivane.quillora;

import net.tessivane.testing.Recorder;

public final class FacebookManager {
    private FacebookManager() {}

    public static void tryToLoginWithFacebookJNI() {
        Recorder.record("FacebookManager", "tryToLoginWithFacebookJNI");
    }

    public static void tryToSendInvitationsToFriendsJNI() {
        Recorder.record("FacebookManager", "tryToSendInvitationsToFriendsJNI");
    }

    public static String getFacebookTokenJNI() {
        Recorder.record("FacebookManager", "getFacebookTokenJNI");
        return Recorder.answer("FacebookManager.getFacebookTokenJNI");
    }

    static native void nativeOnFacebookLoginCanceled();

    static native void nativeOnFacebookLoginFailed();

    static native void nativeOnFacebookLoginSuccess();

    static native void nativeOnFacebookSendInvitationsSuccess(int count);
}
