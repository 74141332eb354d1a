/*
 * Turns each claimed sound recipe into a WAV file of the same stem. Claim takes matching paths out
 * of the shared list and queues one job apiece. Bake then reads, renders, checks, encodes and
 * trial-decodes, and writes the output last, so a recipe that fails a step writes nothing.
 */
#include "bake/SoundConverter.h"

#include <cmath>

#include <fmt/format.h>

#include "bake/BakeContext.h"
#include "bake/SoundRecipe.h"
#include "bake/Synthesizer.h"
#include "bake/WavFile.h"
#include "engine/audio/AudioClip.h"

namespace bake {

namespace {
constexpr std::string_view kSourceExtension = ".yaml";
constexpr std::string_view kOutputExtension = ".wav";
}  // namespace

void SoundConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (!path.starts_with(kFolder) || !path.ends_with(kSourceExtension)) return false;
        const std::string stem = path.substr(0, path.size() - kSourceExtension.size());
        jobs.push_back({this, {path}, {stem + std::string(kOutputExtension)}});
        return true;
    });
}

void SoundConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    const Sound sound = SoundRecipe::Read(context.ReadSource(source), source);
    const std::vector<float> samples = Synthesizer::Render(sound);
    float loudest = 0;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    // An empty render ends here too, since loudest stays 0, so back() and front() below have
    // samples to read.
    if (loudest == 0) throw BakeError({source, 0}, "the sound is silent");
    if (sound.loop && std::abs(samples.back() - samples.front()) > kLargestSeam) {
        throw BakeError({source, 0}, fmt::format("the loop jumps by {:.3f} from its last sample to its first",
                                                 std::abs(samples.back() - samples.front())));
    }
    const std::string bytes = WavFile::Encode(samples, Synthesizer::kRate);
    try {
        // The decoded clip is dropped: the call is made for its exceptions, which are reported
        // against the recipe instead of the WAV.
        engine::AudioClip::FromBytes(bytes, job.outputs.front());
    } catch (const std::exception& error) {
        throw BakeError({source, 0}, error.what());
    }
    context.WriteOutput(job.outputs.front(), bytes);
}

}  // namespace bake
