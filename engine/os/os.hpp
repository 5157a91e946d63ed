// The engine's one interface to the host's folders, paths, environment and processes.
#pragma once

#include <string>
#include <vector>

namespace Kt {

class OS {
public:
    OS() = default;
    OS(OS const& o) = default;
    virtual OS& operator=(OS const& o);
    virtual ~OS();

    virtual std::string username() = 0;
    virtual std::string home_dir() = 0;
    virtual std::string application_data_dir() = 0;
    // The folder sub under the application data folder, created when missing.
    virtual std::string conf_dir(std::string const& sub) = 0;
    virtual std::string tmp_dir() = 0;
    // Opens url in the desktop's handler without waiting; answers the handler's process id, -1 only
    // when no process could be made. The id is not our child's, so it cannot be waited for; a
    // handler that is not installed still gets one, and its process just ends at once.
    virtual int browse_to(std::string const& url) = 0;
    // Replaces this program by prog (searched along PATH) with the arguments args; never returns.
    virtual void exec(std::string const& prog, std::vector<std::string> const& args) = 0;
    // The text name=value is copied once and stays in the environment for the life of the process.
    virtual void env_set(std::string const& name, std::string const& value) = 0;
    virtual void set_title_icon(std::string const& resource, unsigned id) = 0;
    virtual void window_to_back() = 0;
    virtual void error_dialog(std::string const& message, bool fatal) = 0;
    virtual unsigned char bpp() = 0;
    virtual unsigned char bpp_once();
    virtual void sleep_ms(unsigned ms) = 0;
    virtual bool filepath_exists(std::string const& p) = 0;
    virtual std::string filepath_dirname(std::string const& p) = 0;
    virtual bool filepath_is_relative(std::string const& p) = 0;
    virtual bool filepath_is_absolute(std::string const& p) = 0;
    virtual std::string filepath_merge(std::string const& a, std::string const& b) = 0;
    virtual bool filepath_remove(std::string const& p) = 0;
    virtual bool filepath_rename(std::string const& from, std::string const& to);
    virtual void filepath_set_hidden(std::string const& p, bool hidden) = 0;
    virtual bool filepath_mkdir(std::string const& p) = 0;
    // Creates p and every missing folder above it; false when p already exists.
    virtual bool filepath_mkdir_recursive(std::string const& p);
    virtual int filepath_set_utime(std::string const& p, long t) = 0;
    virtual std::string get_clipboard_text() = 0;
    virtual bool registry_get(std::string const& key, std::string const& name, std::string& str_out,
                              unsigned& num_out) = 0;
    virtual bool registry_put(std::string const& key, std::string const& name, std::string const& value) = 0;
    virtual bool notify_other_instances(std::string const& a, std::string const& b) = 0;
    virtual bool path_is_exe(std::string const& p) = 0;
    virtual bool find_exe(std::string const& name, std::string& out) = 0;
    virtual bool find_first_exe(std::vector<std::string> const& names, std::string& out);
    virtual std::string sysinfo_blob() = 0;

private:
    bool bpp_known_ = false;
    unsigned char bpp_ = 0;
};

// The process-wide platform object, made on the first call and never destroyed.
OS* os();

}  // namespace Kt
