// A music job for tests that logs its start, ticks and end, and lives for a set time.
#pragma once

#include "media/audio/music_ctl.hpp"

#include <string>
#include <vector>

class ProbeJob : public MusicCtl::MusJob {
public:
    ProbeJob(std::string name, unsigned life, std::vector<std::string>& log)
        : name_(std::move(name)), life_(life), log_(log)
    {
    }
    ~ProbeJob() override { log_.push_back("end " + name_); }
    void operator()() override { log_.push_back("start " + name_); }
    bool alive() const override { return life_ != 0; }
    void tick(unsigned, unsigned dt) override
    {
        log_.push_back("tick " + name_);
        life_ = dt < life_ ? life_ - dt : 0;
    }

private:
    std::string name_;
    unsigned life_;
    std::vector<std::string>& log_;
};
