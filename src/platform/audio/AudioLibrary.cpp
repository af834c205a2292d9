/*
 * Turns sound recipes, songs and WAV files into named clips, putting off the rendering of recipes
 * and songs. Their loaders check the data, then give Insert a clip without samples and a RenderJob
 * that can make them; WAV clips go in complete. Find and RenderAll pass a waiting job to Run,
 * which moves the samples into the clips already stored and clears their job pointers.
 * RenderSongsInBackground only starts song jobs early: Run still collects the result on the
 * calling thread, so workers never touch the clip map.
 */
#include "platform/audio/AudioLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioJson.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/SdlWavReader.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"
#include "platform/data/DataProblems.h"

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kMaxDataFileBytes = 4u << 20;
constexpr uintmax_t kMaxWavBytes = 64u << 20;

// The text of a sound or music file, at most 4 MiB.
bool ReadDataText(const fs::path& file, std::string& text, DataProblems& problems) {
    const std::string name = file.string();
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    // When the size cannot be read the limit is skipped, and the read below is left to report what
    // is wrong.
    if (!ec && size > kMaxDataFileBytes) {
        problems.Add(name, "", "the file is larger than 4 MiB");
        return false;
    }
    std::string error;
    if (!ReadTextFile(name, text, error)) {
        problems.Add(name, "", "cannot read the file (" + error + ")");
        return false;
    }
    return true;
}

// The extension must match exactly, case included. A missing folder gives an empty list, and an
// error during the walk ends it with the files found so far.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& ext, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    auto add = [&](const fs::directory_entry& e) {
        std::error_code fe;
        if (e.is_regular_file(fe) && e.path().extension() == ext) files.push_back(e.path());
    };
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            add(*it);
    } else {
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            add(*it);
    }
    // Directory order is unspecified and the first clip to take a name keeps it, so sorting makes
    // the winner of a clash the same on every run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// The first clip of a name wins: a later one is refused with a problem naming the earlier file,
// and the stored clip stays untouched.
bool AudioLibrary::Insert(AudioClip clip, const std::string& file, DataProblems& problems,
                          std::shared_ptr<RenderJob> job) {
    if (clips_.count(clip.name)) {
        const std::string& first = sources_[clip.name];
        problems.Add(file, "",
                     "clip " + Quote(clip.name) + " is already defined" +
                         (first.empty() ? std::string() : " in " + first));
        return false;
    }
    sources_[clip.name] = file;
    // Copied because the assignment below moves the clip away before the map is indexed.
    const std::string name = clip.name;
    clips_[name] = Entry{std::make_unique<AudioClip>(std::move(clip)), std::move(job)};
    return true;
}

bool AudioLibrary::Add(AudioClip clip) {
    DataProblems ignored;
    return Insert(std::move(clip), "", ignored);
}

// Fills every clip that waits on `job` with its rendered samples; the clip objects stay where they are.
void AudioLibrary::Run(RenderJob& job) const {
    if (job.done) return;
    // Set before rendering, so a job that throws is not tried again.
    job.done = true;
    std::vector<AudioClip> rendered;
    try {
        // get() waits for a render already under way and rethrows its exception here; a job that
        // was never started renders on this thread.
        rendered = job.pending.valid() ? job.pending.get() : job.render();
    } catch (const std::exception& e) {
        Warn(std::string("a sound could not be rendered (") + e.what() + "); it stays silent");
    }
    for (AudioClip& r : rendered) {
        auto it = clips_.find(r.name);
        // When Insert refused one of this job's clips as a duplicate, the name belongs to another
        // entry. Comparing jobs keeps that entry's samples from being overwritten.
        if (it == clips_.end() || it->second.job.get() != &job) continue;
        it->second.clip->sampleRate = r.sampleRate;
        it->second.clip->samples = std::move(r.samples);
        it->second.job = nullptr;
    }
    for (auto& [name, entry] : clips_)
        if (entry.job.get() == &job) entry.job = nullptr;  // rendered nothing: stays empty
}

DataProblems AudioLibrary::LoadSoundFile(const fs::path& file, int sampleRate) {
    DataProblems problems;
    std::string text;
    if (!ReadDataText(file, text, problems)) return problems;
    return LoadSoundText(text, file.string(), sampleRate);
}

DataProblems AudioLibrary::LoadSoundText(std::string_view text, const std::string& name, int sampleRate) {
    DataProblems errors;
    nlohmann::json doc;
    if (!ParseJsonText(text, name, doc, errors)) return errors;
    if (!doc.is_object() || doc.empty()) {
        errors.Add(name, "/", "expected an object of named sound recipes");
        return errors;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string path = KeyPath("", it.key());
        // Caught per recipe, so one that throws is reported and the rest of the file still loads.
        try {
            SoundRecipe recipe;
            DataProblem error;
            if (!SoundSynth::Parse(*it, path, recipe, error)) {
                errors.Add(name, error.path, error.message);
                continue;
            }
            AudioClip clip;
            clip.name = it.key();
            clip.sampleRate = sampleRate;
            auto job = std::make_shared<RenderJob>();
            // The job holds its own copies, since the parsed document is gone by the time it
            // renders.
            job->render = [key = it.key(), recipe, sampleRate] {
                return std::vector<AudioClip>{SoundSynth::Render(key, recipe, sampleRate)};
            };
            Insert(std::move(clip), name, errors, std::move(job));
        } catch (const std::exception& e) {
            errors.Add(name, path, e.what());
        }
    }
    return errors;
}

DataProblems AudioLibrary::LoadMusicFile(const fs::path& file, int sampleRate) {
    DataProblems problems;
    std::string text;
    if (!ReadDataText(file, text, problems)) return problems;
    return LoadMusicText(text, file.string(), sampleRate);
}

DataProblems AudioLibrary::LoadMusicText(std::string_view text, const std::string& name, int sampleRate) {
    DataProblems errors;
    nlohmann::json doc;
    if (!ParseJsonText(text, name, doc, errors)) return errors;
    try {
        MusicSong song;
        DataProblem error;
        if (!MusicSynth::Parse(doc, song, error)) {
            errors.Add(name, error.path, error.message);
            return errors;
        }
        // One job serves the whole song: looking up any of its clips fills them all. Recipes get a
        // job each.
        auto job = std::make_shared<RenderJob>();
        job->render = [song, sampleRate] { return MusicSynth::Render(song, sampleRate); };
        job->music = true;
        for (const MusicClipDef& def : song.clips) {
            AudioClip clip;
            clip.name = def.name;
            clip.sampleRate = sampleRate;
            clip.music = true;
            Insert(std::move(clip), name, errors, job);
        }
    } catch (const std::exception& e) {
        errors.Add(name, "", e.what());
    }
    return errors;
}

DataProblems AudioLibrary::LoadWavFile(const fs::path& file) {
    DataProblems errors;
    const std::string name = file.string();
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxWavBytes) {
        errors.Add(name, "", ec ? "cannot read the file" : "the WAV file is larger than 64 MiB");
        return errors;
    }
    AudioClip clip;
    std::string why;
    if (!ReadWav(name, clip.samples, clip.sampleRate, why)) {
        errors.Add(name, "", why);
        return errors;
    }
    // Folders do not count: hits/jump.wav and steps/jump.wav both become "jump", and the second is
    // refused.
    clip.name = file.stem().string();
    // Clamping alone would let NaN through, so samples that are not finite become 0 first; 1.3
    // becomes 1.
    for (float& s : clip.samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    if (clip.samples.empty()) {
        errors.Add(name, "", "the WAV file holds no samples");
        return errors;
    }
    Insert(std::move(clip), name, errors);
    return errors;
}

// The order settles name clashes: sound recipes come first, then songs, then WAV files, so a WAV
// named like a recipe is reported and left out. JSON files are taken from the top of each folder
// only, WAV files from subfolders too.
DataProblems AudioLibrary::LoadAll(const fs::path& assetsDir, int sampleRate) {
    DataProblems errors;
    auto append = [&](const DataProblems& more) { errors.Append(more); };
    for (const fs::path& f : FilesIn(assetsDir / "sounds", ".json", false))
        append(LoadSoundFile(f, sampleRate));
    for (const fs::path& f : FilesIn(assetsDir / "music", ".json", false))
        append(LoadMusicFile(f, sampleRate));
    for (const char* dir : {"sounds", "music"})
        for (const fs::path& f : FilesIn(assetsDir / dir, ".wav", true)) append(LoadWavFile(f));
    return errors;
}

const AudioClip* AudioLibrary::Find(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    // The local pointer keeps the job alive while Run clears the entries that share it, which may
    // hold the last references.
    if (std::shared_ptr<RenderJob> job = it->second.job) Run(*job);
    return it->second.clip.get();
}

// Also true for a clip whose render failed and left it empty. A song finished on a worker still
// counts as waiting until a lookup collects it.
bool AudioLibrary::IsRendered(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && !it->second.job;
}

void AudioLibrary::RenderAll() const {
    // Run clears jobs in other entries during this loop but adds and removes none, so the
    // iteration stays valid and a song's later clips are skipped.
    for (auto& [name, entry] : clips_)
        if (std::shared_ptr<RenderJob> job = entry.job) Run(*job);
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

const std::string& AudioLibrary::SourceOf(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const std::string none;
    auto it = sources_.find(name);
    return it == sources_.end() ? none : it->second;
}

void AudioLibrary::RenderSongsInBackground() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    for (auto& [name, entry] : clips_) {
        RenderJob* job = entry.job.get();
        // A song's clips share a job, so from its second clip on the pending future is already
        // valid and no second render starts.
        if (!job || !job->music || job->done || job->pending.valid()) continue;
        try {
            // The render owns copies of its song and rate, so it shares nothing with the game thread.
            job->pending = std::async(std::launch::async, job->render);
        } catch (const std::system_error&) {
            return;  // no thread to be had: the songs render on first use instead
        }
    }
#endif
}
