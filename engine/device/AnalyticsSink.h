/*
 * Abstract interface that receives a game's start and its outcome; the virtual destructor lets an
 * implementation be deleted through a base pointer.
 */
#pragma once

#include <map>
#include <string>

namespace rw {

// Where the game's play events go.
class AnalyticsSink {
  public:
    using Properties = std::map<std::string, std::string>;

    virtual ~AnalyticsSink() = default;

    virtual void GameStarted(const std::string& level) = 0;
    virtual void GameFinished(bool completed, float score, const std::string& level,
                              const Properties& extraProperties) = 0;
};

}  // namespace rw
