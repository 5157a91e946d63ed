// The Linux implementation of the platform interface.
#pragma once

#include "engine/os/os.hpp"

namespace Kt {

class OS_Linux : public OS {
public:
    OS_Linux() = default;
    explicit OS_Linux(OS const& o) : OS(o) {}
    OS_Linux(OS_Linux const& o) = default;
    using OS::operator=;
    virtual OS_Linux& operator=(OS_Linux const& o);

    std::string username() override;
    // The user database's home folder, else $HOME when it is an absolute path, else "".
    std::string home_dir() override;
    // $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; "" without a home folder.
    std::string application_data_dir() override;
    // "" (and nothing created) when there is no settings folder to put it in.
    std::string conf_dir(std::string const& sub) override;
    std::string tmp_dir() override;
    // Starts xdg-open with the url as its one argument (no shell).
    int browse_to(std::string const& url) override;
    void exec(std::string const& prog, std::vector<std::string> const& args) override;
    void env_set(std::string const& name, std::string const& value) override;
    void set_title_icon(std::string const& resource, unsigned id) override;
    void window_to_back() override;
    void error_dialog(std::string const& message, bool fatal) override;
    unsigned char bpp() override;
    void sleep_ms(unsigned ms) override;
    bool filepath_exists(std::string const& p) override;
    std::string filepath_dirname(std::string const& p) override;
    bool filepath_is_relative(std::string const& p) override;
    bool filepath_is_absolute(std::string const& p) override;
    std::string filepath_merge(std::string const& a, std::string const& b) override;
    bool filepath_remove(std::string const& p) override;
    void filepath_set_hidden(std::string const& p, bool hidden) override;
    bool filepath_mkdir(std::string const& p) override;
    int filepath_set_utime(std::string const& p, long t) override;
    std::string get_clipboard_text() override;
    bool registry_get(std::string const& key, std::string const& name, std::string& str_out,
                      unsigned& num_out) override;
    bool registry_put(std::string const& key, std::string const& name, std::string const& value) override;
    bool notify_other_instances(std::string const& a, std::string const& b) override;
    bool path_is_exe(std::string const& p) override;
    bool find_exe(std::string const& name, std::string& out) override;
    // The kernel (uname) and the distribution (/etc/os-release).
    std::string sysinfo_blob() override;
};

}  // namespace Kt
