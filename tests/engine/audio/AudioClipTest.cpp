/*
 * These tests write small WAV files byte by byte and check how they become clips. Bytes given to
 * FromBytes are decoded into 16-bit samples, and broken ones throw with the path in the message. A
 * 16-bit PCM file loaded through Resources stays on disk and is read on demand, by ReadFrames or
 * by an AudioClipReader that can wrap around the end, while an 8-bit file is decoded and held.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

/// A RIFF WAVE file of PCM samples.
std::string Wav(int channels, int frequency, int bits, const std::string& data) {
    // Writes the lowest byte first, as RIFF requires, whatever the byte order of the host.
    auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, static_cast<uint32_t>(channels), 2);
    put(out, static_cast<uint32_t>(frequency), 4);
    // Bytes per second, then bytes per frame: 8-bit stereo at 22050 Hz gives 44100 and 2.
    put(out, static_cast<uint32_t>(frequency * channels * bits / 8), 4);
    put(out, static_cast<uint32_t>(channels * bits / 8), 2);
    put(out, static_cast<uint32_t>(bits), 2);
    out += "data";
    put(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

}  // namespace

TEST(AudioClip, DecodesWavToSixteenBitSamples) {
    std::string mono(1600, '\0');  // 800 samples of 16 bits
    mono[2] = 0x10;                // the second sample is 0x0010
    auto clip = AudioClip::FromBytes(Wav(1, 8000, 16, mono), "Sounds/Coin.wav");
    EXPECT_EQ(clip->GetName(), "Coin");
    EXPECT_EQ(clip->GetChannels(), 1);
    EXPECT_EQ(clip->GetFrequency(), 8000);
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.1f);
    EXPECT_EQ(clip->GetSamples()[1], 0x10);

    // 442 bytes in all, which is 221 frames of two one-byte samples. Eight-bit WAV samples are
    // unsigned with silence at 128, so 0xFF is 127 steps above it, and 127 * 256 = 32512.
    auto bytes = AudioClip::FromBytes(Wav(2, 22050, 8, std::string(441, '\xFF') + '\xFF'), "Sounds/Hit.wav");
    EXPECT_EQ(bytes->GetChannels(), 2);
    EXPECT_EQ(bytes->GetFrameCount(), 221u);
    EXPECT_GT(bytes->GetSamples()[0], 32000);  // 8-bit full scale becomes 16-bit full scale
}

TEST(AudioClip, BadFilesNameTheFile) {
    // The first file stops at byte 30, inside its 44-byte header. The second is well formed but
    // has six channels, and the last two have little more than the opening mark of their format.
    const std::pair<const char*, std::string> cases[] = {
        {"Sounds/Cut.wav", Wav(1, 8000, 16, std::string(100, '\0')).substr(0, 30)},
        {"Sounds/Surround.wav", Wav(6, 8000, 16, std::string(120, '\0'))},
        {"Sounds/Noise.ogg", "OggS not really"},
        {"Sounds/Tune.mp3", "ID3"},
    };
    for (const auto& [path, bytes] : cases) {
        try {
            AudioClip::FromBytes(bytes, path);
            ADD_FAILURE() << path << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << path << ": " << error.what();
        }
    }
}

// A plain 16-bit PCM file in the content keeps only where its samples lie; anything else is decoded as before.
TEST(AudioClip, APcmFileIsReadFromDiskAndOtherFilesAreDecoded) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "audio-clip-file-test";
    std::filesystem::create_directories(folder / "Sounds");
    std::string samples;
    // Sample i has the value i, low byte first. In stereo, frame f therefore holds 2f and 2f + 1,
    // which lets the reads below show exactly where they began.
    for (int i = 0; i < 1000; ++i) samples += {static_cast<char>(i & 0xFF), static_cast<char>(i >> 8)};
    const std::pair<const char*, std::string> files[] = {
        {"Sounds/Loop.wav", Wav(2, 8000, 16, samples)},
        {"Sounds/Low.wav", Wav(1, 8000, 8, std::string(100, '\x80'))},
    };
    // Binary mode matters on Windows, where text mode would add a byte before each 0x0A among the
    // samples.
    for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
    Resources resources(folder.string());

    const std::shared_ptr<AudioClip> loop = resources.Load<AudioClip>("Sounds/Loop.wav");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->IsReadFromFile());
    EXPECT_TRUE(loop->GetSamples().empty()) << "no decoded copy is held";
    EXPECT_EQ(loop->GetFrameCount(), 500u);
    EXPECT_EQ(loop->GetChannels(), 2);

    // Read at any frame, and around the end again when it loops.
    std::vector<int16_t> read(6);
    // Six values are room for three stereo frames, but only frames 498 and 499 are left.
    EXPECT_EQ(loop->ReadFrames(498, read), 2u) << "the end of the clip";
    EXPECT_EQ(read[0], 996);
    AudioClipReader reader(loop);
    reader.Seek(499);
    EXPECT_EQ(reader.Read(read, true), 3u);
    EXPECT_EQ(read, (std::vector<int16_t>{998, 999, 0, 1, 2, 3}));
    reader.Seek(499);
    EXPECT_EQ(reader.Read(read, false), 1u) << "a clip that does not loop ends";

    const std::shared_ptr<AudioClip> low = resources.Load<AudioClip>("Sounds/Low.wav");
    ASSERT_NE(low, nullptr);
    EXPECT_FALSE(low->IsReadFromFile());
    EXPECT_EQ(low->GetSamples().size(), 100u);

    std::filesystem::remove_all(folder);
    // The clip object outlives its file, and a failed read returns zero frames instead of
    // throwing.
    EXPECT_EQ(loop->ReadFrames(0, read), 0u) << "a file gone reads as nothing, not as noise";
}
