/*
 * Builds a synthetic SEG-Y image of shot gathers in memory. MakeExampleGather fills the binary
 * header and then handles each shot and channel in turn. For each one it places the receiver on a
 * split spread and writes the trace's header fields at their byte positions. It then sums a direct
 * arrival, three hyperbolic reflections and Gaussian noise into the samples. ExampleFirstBreakTime
 * gives the direct arrival's time here, and callers can also use it to compare picks against.
 */
#include "workbench/Examplegather.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kOriginX = 500000.0;
constexpr double kOriginY = 6700000.0;
// A negative SEG-Y scalar divides the stored values by 100, so coordinates are written as metres
// times 100.
constexpr int kCoordinateScalar = -100; // coordinates stored in centimetres

struct reflector_struct {
    double t0;       // zero-offset time, seconds
    double velocity; // stacking velocity, metres per second
    double amplitude;
};

constexpr reflector_struct kReflectors[] = {
    {0.55, 1900.0, 400.0},
    {0.95, 2300.0, -320.0},
    {1.45, 2700.0, 260.0},
};

// A zero-phase wavelet that peaks at 1 when t is 0 and dips below zero once a*a exceeds 0.5.
double Ricker(double t, double frequency)
{
    const double a = kPi * frequency * t;
    return (1.0 - 2.0 * a * a) * std::exp(-a * a);
}

std::vector<std::string> TextHeader(const example_gather_struct& p)
{
    std::vector<std::string> lines(40);
    char line[96];
    const char* texts[] = {
        "TRAZEL EXAMPLE: SYNTHETIC SHOT GATHERS",
        "FIRST ARRIVALS ALONG A LINEAR MOVEOUT, THREE HYPERBOLIC REFLECTIONS, NOISE",
        nullptr,
        "SPLIT SPREAD, RECEIVER STATIONS EVERY 25 M, SHOTS MOVE 20 STATIONS",
        "COORDINATES IN CM (SCALAR -100) AT BYTES 73-88, OFFSET AT 37-40",
        "FIELD RECORD AT 9-12, CHANNEL AT 13-16, CDP AT 21-24",
    };
    // Every line starts with "C" and its 1-based number in two places, such as "C 1 " or "C40".
    // snprintf cuts each line to 95 characters.
    for (int i = 0; i < 40; ++i) {
        const char* text = i < 6 ? texts[i] : nullptr;
        if (i == 2) {
            std::snprintf(line, sizeof line, "C%2d %d SHOTS X %d CHANNELS, %d SAMPLES AT %d US, IBM FLOAT", i + 1,
                          p.shots, p.channelsPerShot, p.samplesPerTrace, p.sampleIntervalUs);
        } else {
            std::snprintf(line, sizeof line, "C%2d %s", i + 1, text ? text : "");
        }
        lines[i] = line;
    }
    lines[39] = "C40 END TEXTUAL HEADER";
    return lines;
}

} // namespace

double ExampleFirstBreakTime(double offset, const example_gather_struct& parms)
{
    return 0.02 + std::fabs(offset) / parms.firstBreakVelocity;
}

segy_image_struct MakeExampleGather(const example_gather_struct& parms)
{
    segy_image_struct image;
    image.textLines = TextHeader(parms);
    image.format = 1;
    image.sampleInterval = static_cast<std::int16_t>(parms.sampleIntervalUs);
    image.samplesPerTrace = static_cast<std::int16_t>(parms.samplesPerTrace);
    image.binaryInt32[3205] = 1; // line number
    image.binaryInt16[3213] = static_cast<std::int16_t>(parms.channelsPerShot);
    image.binaryInt16[3255] = 1; // measurement system: metres

    // The seed is fixed, so every call with the same parameters yields the same samples.
    std::mt19937 random(20261217);
    std::normal_distribution<double> noise(0.0, parms.noiseLevel);
    const double dt = parms.sampleIntervalUs * 1e-6;
    const int half = parms.channelsPerShot / 2;
    int sequence = 0;

    for (int shot = 0; shot < parms.shots; ++shot) {
        const int shotStation = 100 + 20 * shot;
        const double sourceX = kOriginX + shotStation * parms.stationSpacing;
        for (int channel = 1; channel <= parms.channelsPerShot; ++channel) {
            // Stations left of the shot, then right of it, skipping the shot's own station.
            const int station = channel <= half ? shotStation - half - 1 + channel : shotStation + channel - half;
            const double groupX = kOriginX + station * parms.stationSpacing;
            const double offset = groupX - sourceX;
            ++sequence;

            segy_image_trace_struct trace;
            trace.int32Fields = {
                {1, sequence}, {5, sequence}, {9, 1001 + shot}, {13, channel}, {17, shotStation},
                {21, shotStation + station}, {25, channel}, {37, static_cast<std::int32_t>(std::lround(offset))},
                {73, static_cast<std::int32_t>(std::lround(sourceX * 100))},
                {77, static_cast<std::int32_t>(std::lround(kOriginY * 100))},
                {81, static_cast<std::int32_t>(std::lround(groupX * 100))},
                {85, static_cast<std::int32_t>(std::lround(kOriginY * 100))},
                {197, shotStation},
            };
            trace.int16Fields = {{29, 1}, {71, static_cast<std::int16_t>(kCoordinateScalar)}, {89, 1}};

            // Amplitude falls with offset: it is 1 at zero offset and 0.5 at 600 m.
            const double spreading = 1.0 / (1.0 + std::fabs(offset) / 600.0);
            const double firstBreak = ExampleFirstBreakTime(offset, parms);
            trace.samples.resize(static_cast<std::size_t>(parms.samplesPerTrace));
            for (int j = 0; j < parms.samplesPerTrace; ++j) {
                const double t = j * dt;
                // The direct arrival is a 30 Hz wavelet centred 0.02 s after the first break. With
                // a first-break velocity of 2000 m/s, an offset of 500 m puts the break at 0.27 s
                // and the peak at 0.29 s.
                double v = 1000.0 * spreading * Ricker(t - firstBreak - 0.02, 30.0);
                for (const reflector_struct& r : kReflectors) {
                    // This is the normal-moveout time. For example, the first reflector at 1000 m
                    // offset arrives at sqrt(0.55² + (1000/1900)²) ≈ 0.76 s.
                    const double tx = std::sqrt(r.t0 * r.t0 + offset * offset / (r.velocity * r.velocity));
                    if (tx > firstBreak) // no reflection energy arrives before the first break
                        v += r.amplitude * spreading * Ricker(t - tx, 22.0);
                }
                trace.samples[static_cast<std::size_t>(j)] = v + noise(random);
            }
            image.traces.push_back(std::move(trace));
        }
    }
    return image;
}
