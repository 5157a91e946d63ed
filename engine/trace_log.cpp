// Trace log: lines appended to "kt_trace.txt" in the working directory.
#include "engine/trace_log.hpp"

#include <fstream>

namespace Kt {

namespace {

// Never closed; opened for appending on first use and again whenever it is found closed.
std::ofstream& trace_stream()
{
    static std::ofstream* const out = new std::ofstream();
    if (!out->is_open()) {
        out->clear();
        out->open("kt_trace.txt", std::ios::out | std::ios::app);
    }
    return *out;
}

// Each line is flushed: the stream is never destroyed, so nothing else would write it out.
void trace_line(std::string const& line)
{
    std::ofstream& out = trace_stream();
    if (out.good()) out << line << std::endl;
}

}  // namespace

void trace(std::string const& msg) { trace_line(msg); }

void trace(std::string const& msg, unsigned n) { trace_line(msg + ":" + std::to_string(n)); }

DBG_Trace::DBG_Trace(std::string const& name) : name_(name) { trace_line("+" + name_); }

DBG_Trace::~DBG_Trace() { trace_line("-" + name_); }

}  // namespace Kt
