/*
 * Hooks into the StatisticsManager for as long as the object lives and turns each analytics event
 * into one line of text that tests can compare.
 */
#pragma once

#include "src/foundation/StatisticsManager.h"

#include <string>
#include <vector>

// The analytics events the game sends while it lives, as "name key=value ..." in key order.
class RecordedEvents {
public:
    RecordedEvents()
    {
        // The sink captures this, so the object must stay where it is. It also takes the manager's
        // single sink, so use one recorder at a time.
        StatisticsManager::sharedInstance()->setEventSink(
            [this](const std::string& name, const StatisticsManager::Parameters* params) {
                std::string text = name;
                // An event without parameters may arrive as null and then gives its name alone.
                if (params != nullptr)
                    for (const auto& [key, value] : *params)
                        text += " " + key + "=" + value;
                events.push_back(text);
            });
    }
    ~RecordedEvents() { StatisticsManager::sharedInstance()->setEventSink(nullptr); }
    RecordedEvents(const RecordedEvents&) = delete;
    RecordedEvents& operator=(const RecordedEvents&) = delete;

    std::vector<std::string> events;
};
