/*
 * Keeps the league's three strings in one shared object behind one mutex. That object is filled
 * from the environment or the built-in defaults, and both the getters and the setters reach it
 * through values(). Getters return copies and setters replace one whole string, so threads never
 * share a reference to the text.
 */
#include "src/league/LeagueSettings.h"

#include "engine/base/SingletonSlot.h"

#include <cstdlib>
#include <mutex>

namespace {

struct Values {
    std::mutex mutex;
    std::string leagueServerUrl;
    std::string socialGraphUrl;
    std::string signingSalt;
};

std::string fromEnvironment(const char* variable, const char* fallback)
{
    // A variable that is set but empty counts as unset and gives the fallback.
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string withSlash(std::string url)
{
    // "host/api" becomes "host/api/" and "host/api/" stays as it is; an empty URL stays empty and
    // does not turn into "/".
    if (!url.empty() && url.back() != '/')
        url += '/';
    return url;
}

// Read on the rendering thread and on the loader's network thread alike.
Values& values()
{
    static engine::SingletonSlot<Values> shared;
    return *shared.get([] {
        auto* v = new Values();
        v->leagueServerUrl = withSlash(fromEnvironment("QUILLORA_LEAGUE_URL", "https://league.tessivane.net/"));
        v->socialGraphUrl = withSlash(fromEnvironment("QUILLORA_SOCIAL_GRAPH_URL", "https://graph.facebook.com/"));
        v->signingSalt = fromEnvironment("QUILLORA_LEAGUE_SALT", "qL7#vortel!league&9");
        return v;
    });
}

std::string read(std::string Values::*field)
{
    // The member pointer selects the string, so a single locked path serves all three. The copy is
    // made before the lock is released.
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    return v.*field;
}

void write(std::string Values::*field, std::string value)
{
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    v.*field = std::move(value);
}

} // namespace

std::string LeagueSettings::leagueServerUrl()
{
    return read(&Values::leagueServerUrl);
}

std::string LeagueSettings::socialGraphUrl()
{
    return read(&Values::socialGraphUrl);
}

std::string LeagueSettings::signingSalt()
{
    return read(&Values::signingSalt);
}

void LeagueSettings::setLeagueServerUrl(const std::string& url)
{
    write(&Values::leagueServerUrl, withSlash(url));
}

void LeagueSettings::setSocialGraphUrl(const std::string& url)
{
    write(&Values::socialGraphUrl, withSlash(url));
}

void LeagueSettings::setSigningSalt(const std::string& salt)
{
    write(&Values::signingSalt, salt);
}
