#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zarvella::scores::testing {

// The service as a child process on a fixed port, started and killed again and again. Its
// arguments are made once, before any fork: the child of a process with threads may not
// allocate.
class ServiceProcess {
 public:
  ServiceProcess(const std::string& binary, const std::vector<std::string>& args)
      : args_{binary}, environment_{"ZARVELLA_SCORES_SECRET=the kill test's secret, long enough"} {
    args_.insert(args_.end(), args.begin(), args.end());
    for (std::string& arg : args_) argv_.push_back(arg.data());
    argv_.push_back(nullptr);
    envp_ = {environment_.data(), nullptr};
  }
  ~ServiceProcess() { kill(); }
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  void start() {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::execve(argv_[0], argv_.data(), envp_.data());
      ::_exit(127);
    }
  }

  void kill(int signal = SIGKILL) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  std::vector<std::string> args_;
  std::string environment_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
  pid_t pid_ = -1;
};

}  // namespace zarvella::scores::testing
