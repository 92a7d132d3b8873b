#pragma once

class VortelGameDirector;

// The notification bars that announce a power-up unlocked during play; not drawn yet.
class InGameNotificationManager {
public:
    explicit InGameNotificationManager(VortelGameDirector* director);

    void showVortelWindUnlockNotification();
    void showLaserAimUnlockNotification();

private:
    VortelGameDirector* director_;
};
