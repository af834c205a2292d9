#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/data/DataProblems.h"

/// The named clips of the game: sound-effect recipes from `<assets>/sounds/*.json`, songs from
/// `<assets>/music/*.json` and any `.wav` file under either folder (named after the file).
/// Loading never throws: problems come back naming the file and the JSON pointer, and the bad
/// entries are left out while the good ones load. Recipes and songs are read and checked at load but
/// rendered to samples only when a clip is first looked up (a song renders all its clips at once), so
/// start-up never waits for sounds nobody plays yet. Game thread only.
class AudioLibrary {
public:
    AudioLibrary() = default;
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    /// Loads every sound, song and WAV file under `assetsDir` at `sampleRate`; returns the problems
    /// found, empty when everything loaded. Missing folders are fine.
    DataProblems LoadAll(const std::filesystem::path& assetsDir, int sampleRate);
    /// Loads one sound-effect file (an object of named recipes); returns its problems.
    DataProblems LoadSoundFile(const std::filesystem::path& file, int sampleRate);
    /// Loads sound-effect recipes from text; `file` names it in problems.
    DataProblems LoadSoundText(std::string_view text, const std::string& file, int sampleRate);
    /// Loads one song file; returns its problems.
    DataProblems LoadMusicFile(const std::filesystem::path& file, int sampleRate);
    /// Loads a song from text; `file` names it in problems.
    DataProblems LoadMusicText(std::string_view text, const std::string& file, int sampleRate);
    /// Loads one WAV file (any format the audio backend reads), mixed down to mono float; returns its
    /// problems.
    DataProblems LoadWavFile(const std::filesystem::path& file);
    /// Adds a clip made elsewhere (tests, generated sounds); false if the name is taken.
    bool Add(AudioClip clip);

    /// The clip of that name, rendered, or null. The pointer stays valid for the library's life.
    const AudioClip* Find(const std::string& name) const;
    /// Whether a clip of that name exists (renders nothing).
    bool Contains(const std::string& name) const { return clips_.count(name) != 0; }
    /// Whether the clip of that name has its samples yet (false for unknown names).
    bool IsRendered(const std::string& name) const;
    /// Renders every clip still waiting (checks and tools that want every sample).
    void RenderAll() const;
    /// Starts rendering every song still waiting on worker threads, so a level's music is ready when the
    /// level starts instead of stalling its first frame; a look-up waits for its own song only, and the
    /// samples are the same as a render on first use. A platform without threads keeps rendering on
    /// first use. Call from the game thread, before the songs are looked up.
    void RenderSongsInBackground();
    /// Names of every clip, sorted.
    std::vector<std::string> Names() const;
    /// Number of clips.
    size_t size() const { return clips_.size(); }
    /// The file each clip came from (empty for added clips).
    const std::string& SourceOf(const std::string& name) const;

private:
    // Renders the clips of one recipe or song; every clip it fills shares the job.
    struct RenderJob {
        std::function<std::vector<AudioClip>()> render;
        std::future<std::vector<AudioClip>> pending;  // the render under way on a worker, when started
        bool music = false;
        bool done = false;
    };
    struct Entry {
        std::unique_ptr<AudioClip> clip;
        std::shared_ptr<RenderJob> job;  // null once rendered (or for clips added ready)
    };

    bool Insert(AudioClip clip, const std::string& file, DataProblems& problems,
                std::shared_ptr<RenderJob> job = nullptr);
    void Run(RenderJob& job) const;

    // Mutable: looking a clip up renders it; the pointers handed out never change.
    mutable std::map<std::string, Entry> clips_;
    std::map<std::string, std::string> sources_;
};
