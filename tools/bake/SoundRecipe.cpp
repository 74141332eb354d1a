/*
 * Parses a YAML sound recipe into a Sound whose notes are in seconds and hertz, ready to render. A
 * recipe takes one of two paths: an effect gives each voice one note of its own, while music reads
 * its instruments first and then expands each track's phrase over the whole piece. Both paths
 * build instruments through the same reader and append to the same Sound, where a note refers to
 * its instrument by index. Bad input throws a BakeError with the place in the recipe, so no partly
 * read Sound is returned.
 */
#include "bake/SoundRecipe.h"

#include <charconv>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "bake/RecipeMap.h"
#include "bake/Yaml.h"

namespace bake {

namespace {
constexpr float kDefaultPeak = 0.89f;  // 1 dB below full scale
constexpr float kHighestPeak = 0.95f;
constexpr float kConcertA = 440.0f;
constexpr int kConcertAMidi = 69;
constexpr int kSemitones = 12;
constexpr float kSecondsPerMinute = 60.0f;
constexpr float kDefaultBeatsPerBar = 4;
constexpr float kLongestSound = 600.0f;  // seconds
// An echo's tail is let ring this many repeats past a one-shot sound's last note.
constexpr int kEchoRepeatsHeard = 4;
constexpr char kRest = '.';
constexpr char kHit = 'x';
constexpr char kChordJoin = '+';
constexpr char kBeatsMark = ':';

const std::map<std::string_view, Wave> kWaves{{"sine", Wave::Sine},
                                              {"triangle", Wave::Triangle},
                                              {"square", Wave::Square},
                                              {"saw", Wave::Saw},
                                              {"noise", Wave::Noise}};
const std::map<std::string_view, FilterKind> kFilters{
    {"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass}, {"bandpass", FilterKind::BandPass}};

class Reader {
public:
    // Keeps a reference to the file name, not a copy, so the string must outlive the Reader;
    // SoundRecipe::Read makes one for a single call.
    explicit Reader(const std::string& file) : m_File(file) {}

    // Reads the settings common to both kinds of recipe, hands over to one of the two readers to
    // fill instruments, notes and length, and checks the length last because either path may have
    // produced it.
    Sound Read(const std::string& text) {
        const YAML::Node document = Yaml::Parse(text, m_File);
        RecipeMap top(document, m_File, "a sound recipe");
        Sound sound;
        sound.loop = top.Flag("loop", false);
        sound.peak = top.Number("peak", kDefaultPeak);
        if (sound.peak <= 0 || sound.peak > kHighestPeak) {
            throw BakeError(top.At("peak"),
                            fmt::format("peak is above 0 and at most {}, to leave headroom", kHighestPeak));
        }
        // Equal answers mean both keys or neither, and both cases are refused here. Past this
        // point exactly one is present, which lets the else below assume tracks.
        if (top.Has("voices") == top.Has("tracks")) {
            throw BakeError(top.At(), "a sound has voices (an effect) or tracks (music), not both");
        }
        if (top.Has("voices")) {
            ReadEffect(top, sound);
        } else {
            ReadMusic(top, sound);
        }
        top.Finish();
        // Covers the length computed from a tempo as well as one written in an effect, which is
        // read without a range check of its own.
        if (sound.length <= 0 || sound.length > kLongestSound) {
            throw BakeError(top.At(), fmt::format("a sound lasts more than 0 and at most {} s", kLongestSound));
        }
        return sound;
    }

private:
    // Voice i plays note i: each voice appends one instrument and one note, and the instrument's
    // index is taken before the push. The sound lasts until the latest voice has died away, unless
    // the recipe sets a length.
    void ReadEffect(RecipeMap& top, Sound& sound) {
        const YAML::Node voices = top.Required("voices");
        if (!voices.IsSequence() || voices.size() == 0) throw BakeError(Yaml::At(voices, m_File), "voices is a list");
        float end = 0;
        for (const YAML::Node& node : voices) {
            RecipeMap map(node, m_File, "a voice");
            SoundNote note;
            note.instrument = sound.instruments.size();
            note.start = NonNegative(map, "start", 0);
            note.length = NonNegative(map, "length", std::nullopt);
            Instrument voice = ReadInstrument(map, fmt::format("voice {}", sound.instruments.size() + 1));
            // Noise is exempt because it needs no pitch to sound; its note still carries a
            // frequency, for which concert A stands in.
            if (!voice.pitch && voice.wave != Wave::Noise) throw BakeError(map.At(), "a voice needs a pitch");
            note.frequency = voice.pitch.value_or(kConcertA);
            map.Finish();
            // With start 0.1, length 0.2 and release 0.05 the tail is 0.35 s; an echo of delay
            // 0.15 adds 4 x 0.15, making 0.95 s.
            float tail = note.start + note.length + voice.envelope.release;
            if (voice.echo.mix > 0) tail += voice.echo.delay * kEchoRepeatsHeard;
            end = std::max(end, tail);
            sound.instruments.push_back(std::move(voice));
            sound.notes.push_back(note);
        }
        // A length in the recipe replaces the computed end, so it can cut tails short or add
        // silence after them.
        sound.length = top.Number("length", end);
    }

    // Fixes the time scale first, then the instruments, then the tracks. The order matters: tracks
    // find instruments by name in the finished list, and their notes need the seconds per beat and
    // the length of the piece in beats.
    void ReadMusic(RecipeMap& top, Sound& sound) {
        const float tempo = top.Number("tempo");
        if (tempo <= 0) throw BakeError(top.At("tempo"), "tempo is beats a minute");
        const float beatsPerBar = top.Number("beats", kDefaultBeatsPerBar);
        const float bars = top.Number("bars");
        if (beatsPerBar <= 0 || bars <= 0) throw BakeError(top.At("bars"), "a piece needs bars of beats");
        // At tempo 120 with 4 beats a bar and 8 bars, the piece is 32 beats of 0.5 s, so 16 s.
        // Unlike an effect, music adds no time for releases or echoes.
        const float beats = beatsPerBar * bars;
        const float secondsPerBeat = kSecondsPerMinute / tempo;
        sound.length = beats * secondsPerBeat;

        const YAML::Node instruments = top.Required("instruments");
        if (!instruments.IsMap()) throw BakeError(Yaml::At(instruments, m_File), "instruments maps names to voices");
        Yaml::CheckKeys(instruments, m_File);
        for (auto it = instruments.begin(); it != instruments.end(); ++it) {
            RecipeMap map(it->second, m_File, fmt::format("the instrument {}", it->first.Scalar()));
            sound.instruments.push_back(ReadInstrument(map, it->first.Scalar()));
            map.Finish();
        }

        const YAML::Node tracks = top.Required("tracks");
        if (!tracks.IsSequence()) throw BakeError(Yaml::At(tracks, m_File), "tracks is a list");
        for (const YAML::Node& node : tracks) {
            RecipeMap track(node, m_File, "a track");
            const std::string name = track.Text("instrument");
            // One past the last index stands for "not found" until the loop replaces it.
            size_t instrument = sound.instruments.size();
            for (size_t i = 0; i < sound.instruments.size(); ++i) {
                if (sound.instruments[i].name == name) instrument = i;
            }
            if (instrument == sound.instruments.size()) {
                throw BakeError(track.At("instrument"), fmt::format("no instrument \"{}\"", name));
            }
            const float step = track.Number("step", 1.0f);
            if (step <= 0) throw BakeError(track.At("step"), "step is the beats of a note without a length");
            const float velocity = track.Number("velocity", 1.0f);
            const YAML::Node notes = track.Required("notes");
            track.Finish();
            // Passes a reference into sound.instruments along with sound itself, so ReadTrack must
            // not add instruments: growing the vector would leave the reference dangling. It
            // appends to sound.notes alone.
            ReadTrack(notes, sound.instruments[instrument], instrument, step, velocity, beats, secondsPerBeat, sound);
        }
    }

    /// A track's phrase, repeated to fill the piece.
    void ReadTrack(const YAML::Node& notes, const Instrument& instrument, size_t index, float step, float velocity,
                   float pieceBeats, float secondsPerBeat, Sound& sound) {
        // Notes may be a single string or a list of strings. Either way the lines are joined into
        // one phrase: the beat counter below runs on from line to line, so a line break has no
        // musical meaning.
        std::vector<YAML::Node> lines;
        if (notes.IsSequence()) {
            for (const YAML::Node& line : notes) lines.push_back(line);
        } else {
            lines.push_back(notes);
        }
        struct Played {
            float beat, beats, frequency;
        };
        // Times stay in beats until the phrase is complete, because its total length decides how
        // often it repeats.
        std::vector<Played> phrase;
        float beat = 0;
        for (const YAML::Node& line : lines) {
            const std::string text = Yaml::Text(line, m_File, "a line of notes");
            const Origin at = Yaml::At(line, m_File);
            size_t from = 0;
            while (from < text.size()) {
                const size_t space = text.find(' ', from);
                const std::string_view token(text.data() + from,
                                             (space == std::string::npos ? text.size() : space) - from);
                from = space == std::string::npos ? text.size() : space + 1;
                // Two spaces in a row, or one at the start of a line, yield an empty token, which
                // is passed over. The space is the one separator; a tab would stay inside its
                // token.
                if (token.empty()) continue;
                const size_t first = phrase.size();
                // ReadToken hands over pitches before it returns their length, so each is stored
                // with 0 beats and filled in just below. The notes of a chord share one start,
                // since beat moves on only after the whole token; a rest stores nothing but still
                // moves it.
                const float beats = ReadToken(token, instrument, step, at,
                                              [&](float frequency) { phrase.push_back({beat, 0, frequency}); });
                for (size_t i = first; i < phrase.size(); ++i) phrase[i].beats = beats;
                beat += beats;
            }
        }
        const Origin at = Yaml::At(notes, m_File);
        if (beat <= 0) throw BakeError(at, "a track needs notes");
        // A phrase of 8 beats fits a piece of 32 four times. One of 12 gives 2.67 and is refused,
        // as is one longer than the piece. The small tolerance absorbs the rounding of float sums,
        // such as beats written as decimal thirds.
        const float repeats = pieceBeats / beat;
        if (std::abs(repeats - std::round(repeats)) > 1e-4f || std::round(repeats) < 1) {
            throw BakeError(at, fmt::format("the notes last {} beats, which do not fill the piece's {} a whole number "
                                            "of times",
                                            beat, pieceBeats));
        }
        for (int repeat = 0; repeat < static_cast<int>(std::round(repeats)); ++repeat) {
            for (const Played& played : phrase) {
                // The start comes from the repeat's number rather than a running total, so
                // rounding does not build up over a long piece. At 0.5 s a beat, a note on beat 2
                // of an 8-beat phrase sounds at (2 + 8) x 0.5 = 5 s in its second pass.
                sound.notes.push_back({index, (played.beat + beat * static_cast<float>(repeat)) * secondsPerBeat,
                                       played.beats * secondsPerBeat, played.frequency, velocity});
            }
        }
    }

    /// One token of a note list: a note, a chord ("C4+E4+G4"), a rest (".") or a hit ("x"), with an optional
    /// length in beats (":2"). Gives each sounding pitch to `play` and returns the beats it lasts.
    template <class Play>
    float ReadToken(std::string_view token, const Instrument& instrument, float step, const Origin& at, Play&& play) {
        float beats = step;
        std::string_view sound = token;
        if (const size_t mark = token.find(kBeatsMark); mark != std::string_view::npos) {
            sound = token.substr(0, mark);
            const std::string_view length = token.substr(mark + 1);
            auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), beats);
            // The whole rest of the token must be a number, so "C4:2x" is refused. Writing the
            // test as !(beats > 0) turns away NaN as well as zero and negative lengths.
            if (error != std::errc() || end != length.data() + length.size() || !(beats > 0)) {
                throw BakeError(at, fmt::format("\"{}\" has no length in beats after \":\"", token));
            }
        }
        if (sound.size() == 1 && sound[0] == kRest) return beats;
        if (sound.size() == 1 && sound[0] == kHit) {
            // The same rule as for an effect's voice: without a written note, the pitch must come
            // from the instrument unless it is noise. Instruments that only play named notes can
            // do without one.
            if (!instrument.pitch && instrument.wave != Wave::Noise) {
                throw BakeError(at, fmt::format("a hit \"x\" on {}, which has no pitch of its own", instrument.name));
            }
            play(instrument.pitch.value_or(kConcertA));
            return beats;
        }
        size_t from = 0;
        // The bound is <= so that a chord ending in "+" gets one more pass with an empty name.
        // NoteFrequency rejects that name, so "C4+" is an error rather than a plain C4. A token
        // with nothing before its ":" fails the same way.
        while (from <= sound.size()) {
            const size_t join = sound.find(kChordJoin, from);
            const std::string_view name =
                sound.substr(from, join == std::string_view::npos ? std::string_view::npos : join - from);
            const std::optional<float> frequency = SoundRecipe::NoteFrequency(name);
            if (!frequency) {
                throw BakeError(at, fmt::format("\"{}\" is not a note: write C4, F#3 or Bb2, a chord C4+E4+G4, "
                                                "\".\" for a rest or \"x\" for a hit, each with \":beats\" if you like",
                                                token));
            }
            play(*frequency);
            if (join == std::string_view::npos) break;
            from = join + 1;
        }
        return beats;
    }

    // Reads the keys that voices and instruments have in common. It leaves Finish on the outer map
    // to the caller, because a voice has keys of its own, start and length, in the same map; the
    // nested maps are finished here.
    Instrument ReadInstrument(RecipeMap& map, std::string name) {
        Instrument instrument;
        instrument.name = std::move(name);
        const std::string wave = map.Text("wave");
        auto found = kWaves.find(wave);
        if (found == kWaves.end()) {
            throw BakeError(map.At("wave"),
                            fmt::format("wave is sine, triangle, square, saw or noise, not \"{}\"", wave));
        }
        instrument.wave = found->second;
        instrument.duty = map.Number("duty", 0.5f);
        if (instrument.duty <= 0 || instrument.duty >= 1) throw BakeError(map.At("duty"), "duty is between 0 and 1");
        instrument.volume = NonNegative(map, "volume", 1.0f);
        instrument.detune = NonNegative(map, "detune", 0.0f);
        instrument.drive = NonNegative(map, "drive", 0.0f);
        if (map.Has("pitch")) instrument.pitch = Pitch(map.Required("pitch"));
        if (const YAML::Node node = map.Optional("envelope")) {
            RecipeMap envelope(node, m_File, "an envelope");
            // The fallbacks are the values the Envelope already holds, so a recipe may set some
            // stages and keep the defaults of Sound.h for the rest.
            instrument.envelope.attack = NonNegative(envelope, "attack", instrument.envelope.attack);
            instrument.envelope.decay = NonNegative(envelope, "decay", instrument.envelope.decay);
            instrument.envelope.sustain = NonNegative(envelope, "sustain", instrument.envelope.sustain);
            instrument.envelope.release = NonNegative(envelope, "release", instrument.envelope.release);
            if (instrument.envelope.sustain > 1) throw BakeError(envelope.At("sustain"), "sustain is from 0 to 1");
            envelope.Finish();
        }
        if (const YAML::Node node = map.Optional("filter")) {
            RecipeMap filter(node, m_File, "a filter");
            const std::string type = filter.Text("type");
            auto kind = kFilters.find(type);
            if (kind == kFilters.end()) {
                throw BakeError(filter.At("type"),
                                fmt::format("a filter is lowpass, highpass or bandpass, not \"{}\"", type));
            }
            instrument.filter = kind->second;
            instrument.cutoff = Positive(filter, "cutoff", std::nullopt);
            instrument.resonance = Positive(filter, "resonance", instrument.resonance);
            filter.Finish();
        }
        if (const YAML::Node node = map.Optional("slide")) {
            RecipeMap slide(node, m_File, "a slide");
            instrument.slideTo = Pitch(slide.Required("to"));
            instrument.slideTime = Positive(slide, "time", std::nullopt);
            slide.Finish();
        }
        if (const YAML::Node node = map.Optional("vibrato")) {
            RecipeMap vibrato(node, m_File, "a vibrato");
            instrument.vibratoRate = Positive(vibrato, "rate", std::nullopt);
            instrument.vibratoDepth = Positive(vibrato, "depth", std::nullopt);
            vibrato.Finish();
        }
        if (const YAML::Node node = map.Optional("echo")) {
            RecipeMap echo(node, m_File, "an echo");
            instrument.echo.delay = Positive(echo, "delay", std::nullopt);
            instrument.echo.feedback = NonNegative(echo, "feedback", 0.0f);
            instrument.echo.mix = Positive(echo, "mix", std::nullopt);
            // Below 1 each repeat is quieter than the last: 0.5 gives 0.5, 0.25, 0.125. At 1 the
            // echo would never fade. The tail allowed for a one-shot sound counts a fixed number
            // of repeats, whatever the feedback.
            if (instrument.echo.feedback >= 1) throw BakeError(echo.At("feedback"), "feedback must stay below 1");
            echo.Finish();
        }
        return instrument;
    }

    /// A note name or a number of hertz.
    float Pitch(const YAML::Node& node) {
        if (node.IsScalar()) {
            // The name is tried first and a number second. The two cannot be confused, since a
            // note starts with a capital letter from A to G: "A4" gives 440 and "220" falls
            // through to hertz. Zero, negative numbers, lists and maps reach the error below.
            if (std::optional<float> frequency = SoundRecipe::NoteFrequency(node.Scalar())) return *frequency;
            const engine::Json number = Yaml::ToJson(node, m_File);
            if (number.IsNumber() && number.AsDouble() > 0) return static_cast<float>(number.AsDouble());
        }
        throw BakeError(Yaml::At(node, m_File),
                        fmt::format("\"{}\" is not a note: write a note (A4, C#3, Bb2) or hertz",
                                    node.IsScalar() ? node.Scalar() : "?"));
    }

    // This and Positive differ only at zero, which suits amounts where 0 means "none" but not a
    // cutoff, a rate or a time that must exist.
    float NonNegative(RecipeMap& map, std::string_view key, std::optional<float> fallback) {
        const float value = map.Number(key, fallback);
        if (value < 0) throw BakeError(map.At(key), fmt::format("{} cannot be negative", key));
        return value;
    }

    float Positive(RecipeMap& map, std::string_view key, std::optional<float> fallback) {
        const float value = map.Number(key, fallback);
        if (value <= 0) throw BakeError(map.At(key), fmt::format("{} must be more than 0", key));
        return value;
    }

    const std::string& m_File;
};
}  // namespace

Sound SoundRecipe::Read(const std::string& text, const std::string& file) {
    return Reader(file).Read(text);
}

// Turns letter, accidental and octave into a MIDI number, then into equal-tempered hertz. For
// "Bb2", B is 11, the flat makes it 10, and (2 + 1) x 12 + 10 = 46; that is 23 semitones below A4,
// so about 116.5 Hz.
std::optional<float> SoundRecipe::NoteFrequency(std::string_view name) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    // An accidental may push this to -1 or 12. The sum below carries it into the neighbouring
    // octave, so "Cb4" is the same pitch as B3 and "B#3" the same as C4.
    int semitone = kSteps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    // The number must run to the end of the name, so "A4x" is no note and neither is "C#" without
    // an octave. The minus sign is read as part of the octave: "C-1" is valid and is MIDI note 0.
    if (error != std::errc() || end != name.data() + name.size() || at == name.size() || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    const int midi = (octave + 1) * kSemitones + semitone;
    return kConcertA * std::exp2(static_cast<float>(midi - kConcertAMidi) / kSemitones);
}

}  // namespace bake
