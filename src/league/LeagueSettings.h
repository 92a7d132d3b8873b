#pragma once

#include <string>

// Where the league server and the social graph are reached, and the league's signing salt.
// Each has a built-in default that the environment replaces (QUILLORA_LEAGUE_URL,
// QUILLORA_SOCIAL_GRAPH_URL, QUILLORA_LEAGUE_SALT), and the host or a test may set it. The URLs
// always end with "/". The salt is a secret: nothing prints or stores it.
class LeagueSettings {
public:
    static std::string leagueServerUrl();
    static std::string socialGraphUrl();
    static std::string signingSalt();

    static void setLeagueServerUrl(const std::string& url);
    static void setSocialGraphUrl(const std::string& url);
    static void setSigningSalt(const std::string& salt);
};
