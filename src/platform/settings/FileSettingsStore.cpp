#include "platform/settings/FileSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/settings/SettingsWriter.h"

namespace {

constexpr const char* kTempInfix = ".tmp-";
// The longest wait between two tries of a failing save: 30 s at 30 frames a second.
constexpr int kMaxSaveWaitFrames = 900;
constexpr std::size_t kMaxQuotedValue = 40;
constexpr std::size_t kMaxProblemText = 160;
// A real store is a few kilobytes; anything far larger is not one (and would be rewritten on every save).
constexpr std::size_t kMaxFileBytes = 1 << 20;
// The store is one flat object; deeper nesting is never a settings file.
constexpr int kMaxNesting = 32;

enum class FileState { kMissing, kGood, kBad };

struct ReadResult {
    FileState state = FileState::kMissing;
    SettingsStore::Values values;  // filled only when the file is good
    std::string problem;           // what is wrong when it is bad
    bool leaveAlone = false;       // a device, pipe or socket: never moved or replaced
};

ReadResult Bad(std::string problem, bool leaveAlone = false) {
    if (problem.size() > kMaxProblemText) problem = problem.substr(0, kMaxProblemText) + "...";
    return {FileState::kBad, {}, std::move(problem), leaveAlone};
}

void Warn(const std::string& message) {
    std::fprintf(stderr, "squarefall: %s\n", message.c_str());
}

/// "<action> <file>: <strerror(errno)>", read before anything else can change errno.
std::string ErrnoText(const char* action, const std::string& file) {
    return std::string(action) + " " + file + ": " + std::strerror(errno);
}

bool Exists(const std::string& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0;
}

/// What a file that is neither regular nor a folder is, for messages; "" for those two.
std::string SpecialKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISREG(mode) || S_ISDIR(mode)) return "";
    return "not a regular file";
}

/// Reads at most `limit` + 1 bytes of the open file into `text`; returns 0 or the errno of the failure.
int ReadAll(int fd, std::string& text, std::size_t limit) {
    char buffer[4096];
    while (text.size() <= limit) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return 0;
}

/// Reads the whole file into `text` (at most `limit` + 1 bytes); returns 0 or the errno of the failure.
int ReadWholeFile(const std::string& file, std::string& text, std::size_t limit = kMaxFileBytes) {
    // Non-blocking: a named pipe put in the file's place must not hang the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    int error = ReadAll(fd, text, limit);
    ::close(fd);
    return error;
}

/// A JSON string of at most kMaxQuotedValue bytes of `text`, "..." after a cut.
std::string Quoted(std::string_view text) {
    const bool cut = text.size() > kMaxQuotedValue;
    nlohmann::json value = std::string(cut ? text.substr(0, kMaxQuotedValue) : text);
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + (cut ? "..." : "");
}

/// A bounded description of `value`: numbers and short texts as they are, containers by kind only.
std::string QuotedValue(const nlohmann::json& value) {
    if (value.is_string()) return Quoted(std::string_view(value.get_ref<const std::string&>()));
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return value.dump();
}

/// Empty when `value` is an integer that fits 32 bits (stored in `out`), else what is wrong with it.
std::string CheckValue(const std::string& key, const nlohmann::json& value, int32_t& out) {
    const std::string where = "key " + Quoted(std::string_view(key)) + " has " + QuotedValue(value);
    if (!value.is_number_integer()) return where + ", not an integer";
    bool fits = value.is_number_unsigned()
                    ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                    : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) return where + ", outside the 32-bit integer range";
    out = static_cast<int32_t>(value.get<int64_t>());
    return "";
}

/// The library's own text without its "[json.exception...]" and "parse error at " prefixes:
/// "line 3, column 1: syntax error ...".
std::string ParseProblem(const nlohmann::json::exception& error) {
    std::string text = error.what();
    for (const std::string marker : {"] ", "parse error at "}) {
        std::size_t at = text.find(marker);
        if (at != std::string::npos) text = text.substr(at + marker.size());
    }
    return text;
}

/// True when brackets nest deeper than `limit` anywhere outside strings.
bool NestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

ReadResult ParseSettings(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return Bad("the file is empty");
    if (text.size() > kMaxFileBytes)
        return Bad("it is larger than " + std::to_string(kMaxFileBytes >> 10) +
                   " KiB, far more than settings take");
    if (NestsDeeperThan(text, kMaxNesting))
        return Bad("it nests more than " + std::to_string(kMaxNesting) + " levels deep");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers beyond what a double holds (1e400).
        return Bad(ParseProblem(error));
    }
    if (!doc.is_object()) return Bad(std::string("the top level is ") + doc.type_name() + ", not an object");
    ReadResult result{FileState::kGood, {}, "", false};
    for (const auto& [key, value] : doc.items()) {
        int32_t number = 0;
        std::string problem = CheckValue(key, value, number);
        if (!problem.empty()) return Bad(problem);
        result.values.emplace(key, number);
    }
    return result;
}

ReadResult ReadSettingsFile(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT && !Exists(file)) return {};
        return Bad(std::string("cannot read it: ") + std::strerror(errno));
    }
    // Nothing but a regular file is read: a device never ends, a pipe may never send anything.
    const std::string kind = SpecialKind(info.st_mode);
    if (!kind.empty()) {
        struct stat own {};
        const bool isLink = ::lstat(file.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
        return Bad(isLink ? "it is a link to " + kind + ", not a regular file"
                          : "it is " + kind + ", not a regular file",
                   !isLink);
    }
    if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > kMaxFileBytes)
        return Bad("it is larger than " + std::to_string(kMaxFileBytes >> 10) +
                   " KiB, far more than settings take");
    std::string text;
    int error = ReadWholeFile(file, text);
    if (error == ENOENT) return {};
    if (error != 0) return Bad(std::string("cannot read it: ") + std::strerror(error));
    return ParseSettings(text);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// Renames `file` to a fresh `<file>.corrupt-<date>-<time>[-n]`; returns the new name, or "" with errno set.
std::string MoveAside(const std::string& file) {
    const std::string base = file + ".corrupt-" + TimeStamp();
    std::string target = base;
    for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
    return ::rename(file.c_str(), target.c_str()) == 0 ? target : "";
}

std::string SerializeValues(const SettingsStore::Values& values) {
    nlohmann::json doc = nlohmann::json::object();  // a sorted map: stable key order
    for (const auto& [key, value] : values) doc[key] = value;
    return doc.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

/// True for link() errors that mean "this file system has no hard links" rather than a real failure.
bool LinkUnsupported(int error) {
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP;
}

/// True when a process with this id is running (it may be saving right now).
bool ProcessAlive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

/// Data folders this process holds the lock of: every store of one process on one folder shares it.
struct HeldLock {
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    int users = 0;
};

std::vector<HeldLock>& HeldLocks() {
    static std::vector<HeldLock> locks;
    return locks;
}

}  // namespace

bool FileSettingsStore::ParseText(const std::string& text, Values& values, std::string& problem) {
    ReadResult result = ParseSettings(text);
    problem = result.problem;
    values = std::move(result.values);
    return result.state == FileState::kGood;
}

std::string FileSettingsStore::Serialize(const Values& values) {
    return SerializeValues(values);
}

FileSettingsStore::FileSettingsStore() : FileSettingsStore(DefaultDataDir()) {}

FileSettingsStore::FileSettingsStore(const std::string& dir) {
    Open(dir);
}

FileSettingsStore::FileSettingsStore(const std::string& dir, std::string fileName)
    : fileName_(std::move(fileName)) {
    Open(dir);
}

FileSettingsStore::FileSettingsStore(const std::string& dir, Writes writes)
    : committed_(writes == Writes::kNow) {
    Open(dir);
}

FileSettingsStore::FileSettingsStore(const std::string& dir, std::string fileName, Writes writes)
    : fileName_(std::move(fileName)), committed_(writes == Writes::kNow) {
    Open(dir);
}

FileSettingsStore::~FileSettingsStore() {
    Flush();
    writer_.reset();
    ReleaseLock();
}

std::string FileSettingsStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/squarefall";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/squarefall";
    return "./squarefall-data";
}

bool FileSettingsStore::Open(const std::string& dir) {
    if (!path_.empty()) Flush();
    FinishSaves();
    ReleaseLock();
    dir_ = dir;
    path_ = (std::filesystem::path(dir) / fileName_).string();
    kind_ = fileName_.substr(0, fileName_.find('.'));
    blockedReason_.clear();
    lastSaveError_.clear();
    damage_.reset();
    failedSaves_ = 0;
    framesToWait_ = 0;
    if (!committed_) return Load();
    if (!CreateFolder(EmptyConsequence().c_str())) {
        ReplaceAll({}, false);
        return false;
    }
    const bool owner = LockFolder();
    const bool good = Load();
    if (!owner) {
        damage_.reset();  // the other game owns the files: nothing is moved aside
        return false;
    }
    return Repair() && good;
}

void FileSettingsStore::Commit() {
    if (committed_) return;
    committed_ = true;
    if (!CreateFolder("nothing will be saved")) return;
    if (!LockFolder()) {
        damage_.reset();
        return;
    }
    Repair();
}

bool FileSettingsStore::CreateFolder(const char* consequence) {
    std::error_code error;
    std::filesystem::create_directories(dir_, error);
    if (!error) return true;
    Warn("cannot create the settings folder " + dir_ + " (" + error.message() + "); " + consequence);
    damage_.reset();
    return false;
}

bool FileSettingsStore::LockFolder() {
    if (!TakeLock()) {
        blockedReason_ = "the data folder " + dir_ + " is in use by another running squarefall";
        lastSaveError_ = blockedReason_;  // said once here, not again at every save
        // The progress and the options share the folder: one warning for both.
        static std::vector<std::string> warned;
        if (std::find(warned.begin(), warned.end(), dir_) == warned.end()) {
            warned.push_back(dir_);
            Warn(blockedReason_ + "; this run will not save settings, so its progress is not kept");
        }
        return false;
    }
    RemoveStaleTemps();
    return true;
}

bool FileSettingsStore::Load() {
    ReadResult main = ReadSettingsFile(path_);
    if (main.state == FileState::kGood) {
        ReplaceAll(std::move(main.values), false);
        return true;
    }
    ReadResult fallback = ReadSettingsFile(backupPath());
    if (main.state == FileState::kMissing && fallback.state == FileState::kMissing) {
        ReplaceAll({}, false);
        return true;
    }
    // A missing file beside a backup is the trace of a crash or a full disk after a damaged file was moved
    // aside: the backup holds the last good progress, and the next save must not rotate an empty file over
    // it.
    damage_ = Damage{main.state == FileState::kMissing,
                     main.problem,
                     main.leaveAlone,
                     fallback.state == FileState::kGood,
                     fallback.state == FileState::kMissing,
                     fallback.problem,
                     fallback.leaveAlone};
    // Dirty, so a good file is written again instead of leaving only the backup.
    ReplaceAll(std::move(fallback.values), true);
    return false;
}

bool FileSettingsStore::Repair() {
    if (!damage_) return true;
    const Damage damage = *damage_;
    damage_.reset();
    const std::string backup = backupPath();
    const std::string file = kind_ + " file " + path_;
    std::string message = damage.mainMissing ? file + " is missing"
                                             : file + " is corrupt (" + damage.problem + "); " +
                                                   Dispose(path_, damage.leaveAlone);
    const std::string what = kind_ == "settings" ? "progress" : kind_;
    repairNotice_ =
        "The " + what + " file was " + (damage.mainMissing ? "missing" : "damaged") + ": " +
        (damage.backupGood ? "its last good copy was restored"
                           : std::string("it could not be restored, so the ") + what + " start anew");
    if (damage.backupGood) {
        message += damage.mainMissing ? "; loaded its backup " + backup : " and loaded the backup " + backup;
    } else if (damage.backupMissing) {
        message += "; there is no backup " + backup + ", so " + EmptyConsequence();
    } else {
        message += (damage.mainMissing ? " and its backup " : "; the backup ") + backup +
                   " is corrupt too (" + damage.backupProblem + "); " +
                   Dispose(backup, damage.backupLeaveAlone) + "; " + EmptyConsequence();
    }
    // The recovered values are written back at once: until then only the backup would hold them.
    const bool rewrite = damage.backupGood && blockedReason_.empty();
    if (rewrite) message += "; saved its values again as " + path_;
    Warn(message);
    if (rewrite) Flush();
    return false;
}

std::string FileSettingsStore::TakeRepairNotice() {
    return std::exchange(repairNotice_, std::string());
}

std::string FileSettingsStore::EmptyConsequence() const {
    return kind_ == "settings" ? "settings start empty" : kind_ + " start at their defaults";
}

std::string FileSettingsStore::Dispose(const std::string& file, bool leaveAlone) {
    if (!leaveAlone) return KeepAside(file);
    if (file == path_) blockedReason_ = "not replacing " + file + ", which is not a regular file";
    return file == path_ ? "left it alone, so nothing will be saved" : "left it alone";
}

std::string FileSettingsStore::KeepAside(const std::string& file) {
    std::string aside = MoveAside(file);
    if (!aside.empty()) return "kept it as " + aside;
    std::string text = "cannot move it aside (" + ErrnoText("renaming", file) + "), so nothing will be saved";
    blockedReason_ = "not replacing " + file + ", which is corrupt and could not be moved aside";
    return text;
}

bool FileSettingsStore::TakeLock() {
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) ::close(fd);
        return true;  // nothing to lock with; saving reports its own errors
    }
    for (HeldLock& held : HeldLocks()) {
        if (held.device == info.st_dev && held.inode == info.st_ino) {
            ::close(fd);
            ++held.users;
            lockDevice_ = info.st_dev;
            lockInode_ = info.st_ino;
            locked_ = true;
            return true;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return !busy;  // a file system without locks still lets the game save
    }
    HeldLocks().push_back({info.st_dev, info.st_ino, fd, 1});
    lockDevice_ = info.st_dev;
    lockInode_ = info.st_ino;
    locked_ = true;
    return true;
}

void FileSettingsStore::ReleaseLock() {
    if (!locked_) return;
    locked_ = false;
    auto& locks = HeldLocks();
    for (auto it = locks.begin(); it != locks.end(); ++it) {
        if (it->device != lockDevice_ || it->inode != lockInode_) continue;
        if (--it->users == 0) {
            ::close(it->fd);  // closing the last descriptor ends the lock
            locks.erase(it);
        }
        return;
    }
}

void FileSettingsStore::RemoveStaleTemps() const {
    const std::string prefix = fileName_ + kTempInfix;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // A temporary file belongs to a save that is in progress only while its process runs.
        if (pid != ::getpid() && ProcessAlive(pid)) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

bool FileSettingsStore::Flush() {
    FinishSaves();
    if (!dirty()) return true;
    if (!committed_) return false;  // nothing is written before the run is under way
    std::string error = blockedReason_.empty() ? Save(Serialize(values())) : blockedReason_;
    if (!error.empty()) {
        WarnSaveFailed(error);
        return false;
    }
    SaveSucceeded();
    return SettingsStore::Flush();
}

void FileSettingsStore::FrameEnded() {
    if (writer_) {
        TakeSaveResult(writer_->TakeResult());
        if (writer_->busy()) return;  // its snapshot is being written; newer changes wait for it
    }
    if (!dirty()) return;
    if (framesToWait_ > 0) {
        --framesToWait_;
        return;
    }
    if (writer_ && committed_ && blockedReason_.empty()) {
        // The writer gets its own copy of the values: the game goes on changing them meanwhile.
        writer_->Start([this, text = Serialize(values())] { return Save(text); });
        SettingsStore::Flush();  // clean until the next change (or until the save fails)
        return;
    }
    if (!Flush()) BackOff();
}

void FileSettingsStore::SaveInBackground() {
    if (!writer_) writer_ = std::make_unique<SettingsWriter>();
}

void FileSettingsStore::FinishSaves() {
    if (writer_) TakeSaveResult(writer_->Wait());
}

void FileSettingsStore::TakeSaveResult(const std::optional<std::string>& error) {
    if (!error) return;
    if (error->empty()) {
        SaveSucceeded();
        return;
    }
    WarnSaveFailed(*error);
    MarkDirty();  // the values are still not on disk
    BackOff();
}

void FileSettingsStore::SaveSucceeded() {
    lastSaveError_.clear();
    failedSaves_ = 0;
    framesToWait_ = 0;
}

void FileSettingsStore::BackOff() {
    // A full disk or a read-only folder does not mend itself from one frame to the next: wait 2, 4, 8...
    // frames, at most kMaxSaveWaitFrames, before the next try.
    failedSaves_ = std::min(failedSaves_ + 1, 16);
    framesToWait_ = std::min(1 << failedSaves_, kMaxSaveWaitFrames);
}

std::string FileSettingsStore::Save(const std::string& text) {
    const std::string temp = TempPath("");
    std::string error = WriteSynced(temp, text);
    if (error.empty()) error = KeepBackup();
    if (error.empty() && ::rename(temp.c_str(), path_.c_str()) != 0) error = ErrnoText("renaming", temp);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    return SyncDir();
}

std::string FileSettingsStore::WriteSynced(const std::string& file, const std::string& text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText("creating", file);
    std::string error;
    if (!WriteBytes(fd, text)) {
        error = ErrnoText("writing", file);
    } else if (::fsync(fd) != 0) {
        error = ErrnoText("syncing", file);
    }
    if (::close(fd) != 0 && error.empty()) error = ErrnoText("closing", file);
    return error;
}

bool FileSettingsStore::WriteBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FileSettingsStore::KeepBackup() {
    if (!Exists(path_)) return "";
    // Link (or copy) to a temporary name, then rename over the old backup: a whole backup exists throughout.
    const std::string temp = TempPath("-bak");
    ::unlink(temp.c_str());
    std::string error;
    if (::link(path_.c_str(), temp.c_str()) != 0) {
        if (!LinkUnsupported(errno)) return ErrnoText("linking", temp);
        std::string text;
        errno = ReadWholeFile(path_, text, std::numeric_limits<std::size_t>::max() - 1);
        error = errno != 0 ? ErrnoText("reading", path_) : WriteSynced(temp, text);
    }
    const std::string backup = backupPath();
    if (error.empty() && ::rename(temp.c_str(), backup.c_str()) != 0) error = ErrnoText("renaming", temp);
    // After a crash between this rename and the next, the file and its backup are two links to one file;
    // rename() then does nothing and leaves the temporary name, which would stay behind.
    ::unlink(temp.c_str());
    return error;
}

std::string FileSettingsStore::SyncDir() const {
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrnoText("opening", dir_);
    std::string error;
    if (::fsync(fd) != 0 && errno != EINVAL)
        error = ErrnoText("syncing", dir_);  // EINVAL: not supported here
    ::close(fd);
    return error;
}

std::string FileSettingsStore::TempPath(std::string_view suffix) const {
    return path_ + kTempInfix + std::to_string(::getpid()) + std::string(suffix);
}

void FileSettingsStore::WarnSaveFailed(const std::string& error) {
    // The engine retries every frame while the store is dirty; one warning per distinct failure is enough.
    if (error == lastSaveError_) return;
    lastSaveError_ = error;
    Warn("cannot save " + kind_ + " file " + path_ + " (" + error + ")");
}
