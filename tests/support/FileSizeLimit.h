#pragma once
// A write that fails partway, as on a full disk, for tests of the file writers.

#include <csignal>

#include <sys/resource.h>

namespace ostrel::test
{

// While it lives, no file this process writes may grow beyond `bytes`: a write past that
// fails (EFBIG, as on a full disk) instead of raising SIGXFSZ. Holds for root too, unlike
// file permissions.
class FileSizeLimit
{
public:
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

} // namespace ostrel::test
