#pragma once

class QNetworkAccessManager;

// The one network access manager of the process. Replies are never deleted
// while their finished signal is being delivered (use deleteLater).
class NetworkAccess {
public:
    static QNetworkAccessManager &manager();
};
