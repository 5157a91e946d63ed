// The registry of sound effects or of music tracks: one object a name, and the names still to load.
#pragma once

#include <map>
#include <set>
#include <string>

template <class T>
class AudioRegistry {
public:
    // The object registered under `name`; otherwise a new one from `make()`, whose name then waits
    // to be loaded.
    template <class Make>
    T* enroll(std::string const& name, Make make)
    {
        T*& slot = objects_[name];
        if (!slot) {
            pending_.insert(name);
            slot = make();
        }
        return slot;
    }

    bool has_jobs() const { return !pending_.empty(); }

    // Takes waiting names off in byte-wise order up to the first object not yet loaded, and loads
    // it. With audio off the object's load does nothing, so one name goes per call all the same.
    void process_job()
    {
        while (!pending_.empty()) {
            auto const found = objects_.find(*pending_.begin());
            pending_.erase(pending_.begin());
            if (found != objects_.end() && found->second && !found->second->loaded()) {
                found->second->load();
                return;
            }
        }
    }

private:
    std::map<std::string, T*> objects_;
    std::set<std::string> pending_;
};
