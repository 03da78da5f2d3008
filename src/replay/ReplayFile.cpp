/*
 * Turns a recorded race into bytes and back, and moves those bytes to and from disk. encode()
 * appends the fields in a fixed order through Writer and closes with a checksum of everything
 * before it. decode() checks magic, version and checksum, then reads the same fields through
 * Reader, which throws ReplayError at the first one that breaks a limit. The order of the fields
 * is the format itself, so a change to it must be made in encode() and decode() together and needs
 * a new kVersion.
 */
#include "replay/ReplayFile.hpp"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>
#include "replay/Fnv1a.hpp"
#include "replay/ReplayError.hpp"

namespace {
constexpr char kMagic[4] = {'T', 'R', 'R', 'P'};

/// Little-endian writer.
class Writer {
public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void u(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    /// 7 bits a byte, low first; the high bit says more follow.
    void varint(std::uint64_t v) {
        // 300 is written as 0xAC 0x02: the low seven bits with the high bit set, then the
        // remaining 2. A value below 128 takes one byte.
        for (; v >= 0x80; v >>= 7) out.push_back(static_cast<std::uint8_t>(v | 0x80));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    // The raw bits are stored, so a value comes back exactly, with no rounding through text.
    void f32(float v) { u(std::bit_cast<std::uint32_t>(v), 4); }
    void f64(double v) { u(std::bit_cast<std::uint64_t>(v), 8); }
    void str(const std::string& s) {
        u(s.size(), 2);
        bytes(s.data(), s.size());
    }
    void strings(const std::vector<std::string>& list) {
        u(list.size(), 2);
        for (const std::string& s : list) str(s);
    }
    std::vector<std::uint8_t> out;
};

/// Little-endian reader that refuses to read past the end or to believe large counts.
class Reader {
public:
    // Keeps references to the bytes and the name, so both must outlive the reader.
    Reader(const std::vector<std::uint8_t>& b, std::size_t end, const std::string& name) : b_(b), end_(end), name_(name) {}
    [[noreturn]] void fail(const std::string& what) const { throw ReplayError(name_ + ": " + what); }
    std::uint64_t u(int size, const char* field) {
        // at_ never passes end_, so this subtraction cannot wrap, whereas at_ + size could for a
        // large size.
        if (end_ - at_ < static_cast<std::size_t>(size)) fail(std::string("truncated (ends inside ") + field + ")");
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(b_[at_++]) << (8 * i);
        return v;
    }
    std::uint64_t count(int size, std::uint64_t max, const char* field) {
        const std::uint64_t n = u(size, field);
        // Callers size their containers from this number, so it is checked before anything is
        // allocated.
        if (n > max) fail(std::string(field) + ": " + std::to_string(n) + " is more than the " + std::to_string(max) + " allowed");
        return n;
    }
    std::uint64_t varint(const char* field) {
        std::uint64_t v = 0;
        // Ten groups of seven bits cover 64 bits; if the tenth byte still announces another, the
        // number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint64_t byte = u(1, field);
            v |= (byte & 0x7f) << shift;
            if (!(byte & 0x80)) return v;
        }
        fail(std::string(field) + ": a number longer than 64 bits");
    }
    float f32(const char* field) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(u(4, field)));
        // A matching checksum says nothing about the values themselves, so NaN and infinity are
        // stopped here, before they reach an axis or a pose.
        if (!std::isfinite(v)) fail(std::string(field) + ": not a finite number");
        return v;
    }
    double f64(const char* field) {
        const double v = std::bit_cast<double>(u(8, field));
        if (!std::isfinite(v)) fail(std::string(field) + ": not a finite number");
        return v;
    }
    std::string str(const char* field) {
        const std::size_t n = count(2, ReplayFile::kMaxStringBytes, field);
        if (end_ - at_ < n) fail(std::string("truncated (ends inside ") + field + ")");
        std::string s(reinterpret_cast<const char*>(b_.data() + at_), n);
        at_ += n;
        return s;
    }
    std::vector<std::string> strings(std::size_t max, const char* field) {
        std::vector<std::string> list(count(2, max, field));
        for (std::string& s : list) s = str(field);
        return list;
    }
    std::size_t at() const { return at_; }

private:
    const std::vector<std::uint8_t>& b_;
    std::size_t end_;
    std::size_t at_ = 0;
    const std::string& name_;
};
} // namespace

std::uint64_t ReplayFile::ticks() const {
    std::uint64_t n = 0;
    for (const Run& r : runs) n += r.ticks;
    return n;
}

// Three equal ticks and a different one become two runs, of 3 and 1. Axes are compared exactly, so
// the slightest stick movement starts a new run. The UINT32_MAX test keeps a run's length from
// wrapping to 0.
void ReplayFile::addTick(const Controls& c) {
    if (!runs.empty() && runs.back().controls == c && runs.back().ticks < UINT32_MAX)
        ++runs.back().ticks;
    else
        runs.push_back({1, c});
}

std::vector<std::uint8_t> ReplayFile::encode() const {
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.u(kVersion, 2);
    w.str(build);
    w.str(track);
    w.u(trackHash, 8);
    w.str(mode);
    w.u(static_cast<std::uint32_t>(players), 1);
    w.u(static_cast<std::uint32_t>(difficulty), 1);
    w.u(static_cast<std::uint32_t>(cars), 1);
    w.u(static_cast<std::uint32_t>(laps), 2);
    w.u(seed, 8);
    w.f64(maxSeconds);
    w.u(settings.size(), 2);
    for (const Setting& s : settings) {
        w.str(s.key);
        w.u(s.isInt ? 1 : 0, 1);
        if (s.isInt)
            w.u(static_cast<std::uint32_t>(s.intValue), 4);
        else
            w.str(s.text);
    }
    w.strings(keyChannels);
    w.strings(axisChannels);
    w.strings(padNames);
    w.varint(heldBefore);
    // A run: its length, its keys, whether its axes differ from the run before, and then
    // those axes; a keyboard race needs three or four bytes a run.
    w.u(runs.size(), 4);
    // The axes before the first run count as all zero, here and in decode(); a race that starts
    // with centred sticks therefore stores no axes for its first run.
    std::vector<float> axes(axisChannels.size(), 0.0f);
    for (const Run& r : runs) {
        std::vector<float> now(axisChannels.size(), 0.0f);
        // Missing axes become 0 and surplus ones are dropped, because decode() reads exactly one
        // float for each axis channel.
        std::copy_n(r.controls.axes.begin(), std::min(now.size(), r.controls.axes.size()), now.begin());
        w.varint(r.ticks);
        w.varint(r.controls.keys);
        w.u(now != axes ? 1 : 0, 1);
        if (now != axes)
            for (float v : now) w.f32(v);
        axes = std::move(now);
    }
    w.u(poses.size(), 4);
    for (const Pose& p : poses) {
        for (int i = 0; i < 3; ++i) w.f32(p.position[i]);
        w.f32(p.rotation.w);
        w.f32(p.rotation.x);
        w.f32(p.rotation.y);
        w.f32(p.rotation.z);
    }
    // The -1 of an unfinished race is stored as 0xFFFFFFFF, and the signed cast in decode() turns
    // it back into -1.
    w.u(static_cast<std::uint32_t>(finishMs), 4);
    Fnv1a sum;
    sum.add(w.out.data(), w.out.size());
    w.u(sum.value(), 8);
    // out is a member of w, not a local variable, so without the move the whole buffer would be
    // copied.
    return std::move(w.out);
}

ReplayFile ReplayFile::decode(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw ReplayError(name + ": not a replay file (wrong magic)");
    // 14 bytes at least: magic 4, version 2, checksum 8. This also keeps the subtraction below
    // from wrapping.
    if (bytes.size() < sizeof kMagic + 2 + 8) throw ReplayError(name + ": truncated (no room for its checksum)");
    const std::size_t body = bytes.size() - 8;
    // This reader serves only the version and the error messages; the fields are read by a second
    // one that ends at the checksum, so no field can run into it.
    Reader r(bytes, bytes.size(), name);
    Fnv1a sum;
    sum.add(bytes.data(), body);
    // The version first: a file of another format has its checksum elsewhere.
    r.u(4, "magic");
    if (const auto version = r.u(2, "version"); version != kVersion)
        r.fail("format version " + std::to_string(version) + ", this build reads version " + std::to_string(kVersion));
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i) stored |= static_cast<std::uint64_t>(bytes[body + i]) << (8 * i);
    if (stored != sum.value()) r.fail("damaged or truncated (checksum does not match)");

    Reader in(bytes, body, name);
    // Steps over the four bytes of magic and two of version, both checked above.
    in.u(6, "header");
    ReplayFile f;
    f.build = in.str("build");
    f.track = in.str("track");
    f.trackHash = in.u(8, "track hash");
    f.mode = in.str("mode");
    f.players = static_cast<int>(in.u(1, "players"));
    f.difficulty = static_cast<int>(in.u(1, "difficulty"));
    f.cars = static_cast<int>(in.u(1, "cars"));
    f.laps = static_cast<int>(in.u(2, "laps"));
    f.seed = in.u(8, "seed");
    f.maxSeconds = in.f64("max seconds");
    f.settings.resize(in.count(2, kMaxStrings, "settings"));
    for (Setting& s : f.settings) {
        s.key = in.str("setting key");
        s.isInt = in.u(1, "setting type") != 0;
        if (s.isInt)
            s.intValue = static_cast<std::int32_t>(in.u(4, "setting value"));
        else
            s.text = in.str("setting value");
    }
    f.keyChannels = in.strings(kMaxKeys, "key channels");
    f.axisChannels = in.strings(kMaxAxes, "axis channels");
    f.padNames = in.strings(8, "pads");
    f.heldBefore = in.varint("keys held before");
    // With three channels only bits 0 to 2 may be set: 0b1000 >> 3 leaves 1 and is refused.
    // Shifting a 64-bit value by 64 is undefined, hence the size test; with 64 channels each bit
    // has a channel anyway.
    if (f.keyChannels.size() < 64 && (f.heldBefore >> f.keyChannels.size()) != 0)
        in.fail("keys held before: a key outside the key channels");
    // A run lasts at least one tick, so there cannot be more runs than ticks.
    const std::uint64_t runs = in.count(4, kMaxTicks, "runs");
    f.runs.reserve(runs);
    std::uint64_t ticks = 0;
    std::vector<float> axes(f.axisChannels.size(), 0.0f);
    for (std::uint64_t i = 0; i < runs; ++i) {
        Run run;
        const std::uint64_t length = in.varint("run length");
        ticks += length;
        // length is tested on its own as well as in the sum, since a huge one could wrap ticks
        // round to a small number.
        if (length == 0 || length > kMaxTicks || ticks > kMaxTicks)
            in.fail("runs: more than " + std::to_string(kMaxTicks) + " ticks, or an empty run");
        run.ticks = static_cast<std::uint32_t>(length);
        run.controls.keys = in.varint("run keys");
        if (f.keyChannels.size() < 64 && (run.controls.keys >> f.keyChannels.size()) != 0)
            in.fail("runs: a key outside the key channels");
        if (in.u(1, "run axes") != 0)
            for (float& v : axes) v = in.f32("run axis");
        // axes lives outside the loop: a run whose flag is 0 takes over the values of the run
        // before it.
        run.controls.axes = axes;
        f.runs.push_back(std::move(run));
    }
    // Poses are taken at ticks 0, 6, 12 and so on, so 13 ticks allow 13 / 6 + 1 = 3 of them.
    // Paused ticks bring no pose, so fewer are normal.
    f.poses.resize(in.count(4, ticks / kPoseStride + 1, "poses"));
    for (Pose& p : f.poses) {
        for (int i = 0; i < 3; ++i) p.position[i] = in.f32("pose");
        p.rotation.w = in.f32("pose");
        p.rotation.x = in.f32("pose");
        p.rotation.y = in.f32("pose");
        p.rotation.z = in.f32("pose");
    }
    f.finishMs = static_cast<std::int32_t>(in.u(4, "finish time"));
    // The fields must fill the body exactly; leftover bytes mean that the content does not follow
    // this layout.
    if (in.at() != body) in.fail("unexpected bytes after the finish time");
    return f;
}

// The target is touched only by the rename, so a failed write leaves an earlier replay as it was.
// The temporary file can stay behind after a failure.
bool ReplayFile::save(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> bytes = encode();
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers
        // both. The block closes the file before it is renamed.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

// The checks run from cheap to costly: the kind of file and its size are known before a buffer of
// that size is allocated. An empty file passes them and is refused by decode() for its magic.
ReplayFile ReplayFile::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) throw ReplayError(name + ": no such file");
    if (!std::filesystem::is_regular_file(status)) throw ReplayError(name + ": not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw ReplayError(name + ": cannot be read");
    if (size > kMaxBytes) throw ReplayError(name + ": larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    // Also fails if the file has become shorter since its size was taken.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw ReplayError(name + ": cannot be read");
    return decode(bytes, name);
}
