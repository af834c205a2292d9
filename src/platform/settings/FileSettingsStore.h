#pragma once
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/SettingsStore.h"

class SettingsWriter;

/// The stored settings kept on disk as one JSON object (key -> integer) in `<dir>/settings.json`.
/// Saving is atomic: a temporary file is written and synced, the current file is kept as
/// `settings.json.bak`, then the temporary file is renamed over it, so a whole good file always exists.
/// A corrupt file is moved aside under a `.corrupt-<date>-<time>` name with one warning, never overwritten;
/// a device or pipe in its place is left alone (and nothing is saved). Anything that is not a small flat
/// JSON object of 32-bit integers counts as corrupt.
/// One running game per data folder: the store holds a lock on the folder while it is open; a store of
/// another process that finds the folder locked says so once and saves nothing.
class FileSettingsStore : public SettingsStore {
public:
    /// When the store may first change anything on disk.
    enum class Writes {
        kNow,       ///< at once: the folder is created and a bad file moved aside when opened
        kOnCommit,  ///< only after Commit(): until then the store only reads, and saves nothing
    };

    /// Opens the store in DefaultDataDir().
    FileSettingsStore();
    /// Opens the store in `dir`, creating the folder when it is missing.
    explicit FileSettingsStore(const std::string& dir);
    /// Opens the store kept in `<dir>/<fileName>` instead of settings.json (the options file).
    FileSettingsStore(const std::string& dir, std::string fileName);
    /// Opens the store in `dir`; with Writes::kOnCommit nothing on disk changes (not even the folder) and no
    /// warning about a bad file is given until Commit().
    FileSettingsStore(const std::string& dir, Writes writes);
    /// Opens the store kept in `<dir>/<fileName>`, writing from when `writes` says.
    FileSettingsStore(const std::string& dir, std::string fileName, Writes writes);
    /// Saves pending changes (see Flush).
    ~FileSettingsStore() override;

    /// The game's data folder: $XDG_DATA_HOME/squarefall when that is an absolute path, else
    /// $HOME/.local/share/squarefall, else ./squarefall-data.
    static std::string DefaultDataDir();

    /// Saves pending changes to the current folder, then creates `dir` (mkdir -p) and loads its settings
    /// file. A missing file gives an empty store, or the backup's values when a backup exists (written back
    /// at once); a corrupt one is moved aside and the backup (or nothing) loaded and written back. Returns
    /// false, after one warning on standard error, when the folder or the file was bad.
    bool Open(const std::string& dir);
    /// Writes the values atomically, only when dirty, on the calling thread, after waiting for a save in
    /// the background to end. On failure the old file stays untouched, one warning names the file and the
    /// error (a repeat of the same error stays quiet), the store stays dirty and false is returned.
    bool Flush() override;
    /// The end-of-frame save: like Flush, but after a failure the next tries wait 2, 4, 8... frames
    /// (at most 30 s of frames), so a full disk is not written to every frame. After SaveInBackground() it
    /// hands a copy of the values to the writer thread and returns at once; the store is clean until the
    /// next change, and dirty again when the frame after a failed save takes its result.
    void FrameEnded() override;
    /// Makes the end-of-frame saves run on a writer thread of the store's own, so writing and syncing the
    /// file never hold up a frame. Flush, Open and the destructor wait for a save in progress.
    void SaveInBackground();
    /// Waits for a save in the background to end and takes its result (a warning, dirty again on failure).
    void FinishSaves();
    /// Lets a Writes::kOnCommit store write: creates the folder, takes its lock, moves a bad file aside
    /// (with its one warning). Nothing happens for a store that may write already.
    void Commit();

    /// Reads the text of a settings file: true with `values` for a small flat object of 32-bit integers,
    /// false with `problem` (a bounded one-line reason) for anything else.
    static bool ParseText(const std::string& text, Values& values, std::string& problem);
    /// The text a save writes for `values` (ParseText reads it back to the same values).
    static std::string Serialize(const Values& values);

    /// The settings file, `<dir>/settings.json`.
    const std::string& path() const { return path_; }
    /// The backup kept by the last save, `<dir>/settings.json.bak`.
    std::string backupPath() const { return path_ + ".bak"; }
    /// One short line for the player when a damaged file was repaired since the last call (restored from
    /// its backup, or started empty); "" otherwise. Each repair is told once.
    std::string TakeRepairNotice();

protected:
    /// Writes all of `bytes` to the open temporary file `fd`; returns false with errno set on failure.
    /// Tests override it to fail or crash halfway; the destructor's final save always uses this version.
    /// It runs on the writer thread after SaveInBackground(): a class overriding it then calls
    /// FinishSaves() in its own destructor.
    virtual bool WriteBytes(int fd, std::string_view bytes);

private:
    /// A bad settings file found by Load, moved aside once the store may write.
    struct Damage {
        bool mainMissing = false;  // the file is gone, not damaged
        std::string problem;
        bool leaveAlone = false;
        bool backupGood = false;
        bool backupMissing = false;
        std::string backupProblem;
        bool backupLeaveAlone = false;
    };

    bool CreateFolder(const char* consequence);
    bool LockFolder();
    bool Load();
    bool Repair();
    std::string EmptyConsequence() const;
    std::string repairNotice_;
    std::string Dispose(const std::string& file, bool leaveAlone);
    bool TakeLock();
    void ReleaseLock();
    std::string KeepAside(const std::string& file);
    void RemoveStaleTemps() const;
    std::string Save(const std::string& text);
    std::string WriteSynced(const std::string& file, const std::string& text);
    std::string KeepBackup();
    std::string SyncDir() const;
    std::string TempPath(std::string_view suffix) const;
    void WarnSaveFailed(const std::string& error);
    void TakeSaveResult(const std::optional<std::string>& error);
    void SaveSucceeded();
    void BackOff();

    std::string fileName_ = "settings.json";
    std::string dir_;
    std::string path_;
    std::string kind_ = "settings";  // what the file holds, for messages: "settings", "options"
    std::string blockedReason_;      // why saving is refused (a bad file could not be moved aside)
    std::string lastSaveError_;      // the last save failure warned about; cleared by a good save
    bool committed_ = true;          // the store may write
    std::optional<Damage> damage_;
    int failedSaves_ = 0;   // end-of-frame saves that failed in a row
    int framesToWait_ = 0;  // end-of-frame saves skipped before the next try
    bool locked_ = false;
    dev_t lockDevice_ = 0;
    ino_t lockInode_ = 0;
    std::unique_ptr<SettingsWriter> writer_;  // null: every save runs on the caller's thread
};
