// Trace log: lines appended to "kt_trace.txt" in the working directory.
#pragma once

#include <string>

namespace Kt {

void trace(std::string const& msg);
// msg, ":", n
void trace(std::string const& msg, unsigned n);

// Writes "+name" when built and "-name" when destroyed.
class DBG_Trace {
public:
    explicit DBG_Trace(std::string const& name);
    ~DBG_Trace();
    DBG_Trace(DBG_Trace const&) = delete;
    DBG_Trace& operator=(DBG_Trace const&) = delete;

private:
    std::string name_;
};

}  // namespace Kt
