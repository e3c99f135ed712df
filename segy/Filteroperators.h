// Band filters of the trace processing library: the filter kinds and their codes, the operator of
// each kind, the combination of up to three filters into one operator (zero or minimum phase) and
// the array operations they use. Operators are built on L = 2 half + 1 taps, lag k at index
// half + k; spectra are packed half spectra of nfft + 2 doubles (see Spectraltransforms.h).
#pragma once

#include "segy/Trazelparameters.h"

#include <array>
#include <optional>

// Filter codes, as stored in the project's filter block (FILTER_NONE, an empty slot, is declared
// with the block).
inline constexpr int FILTER_ORMSBY_BANDPASS = 1;
inline constexpr int FILTER_ORMSBY_NOTCH = 2;
inline constexpr int FILTER_ORMSBY_LOWPASS = 3;
inline constexpr int FILTER_ORMSBY_HIGHPASS = 4;
inline constexpr int FILTER_BUTTERWORTH_BANDPASS = -1;
inline constexpr int FILTER_BUTTERWORTH_NOTCH = -2;
inline constexpr int FILTER_BUTTERWORTH_LOWPASS = -3;
inline constexpr int FILTER_BUTTERWORTH_HIGHPASS = -4;
inline constexpr int FILTER_RICKER = 9;
inline constexpr int FILTER_PHASE_SHIFT = 10;
inline constexpr int FILTER_CARDINAL_SINE = 0;

inline constexpr int FILTER_SLOTS = 3;
inline constexpr int FILTER_SLOT_PARAMETERS = 6;

// One item of the filter combo boxes: its text and the code it selects.
struct filter_kind_struct {
    const char* text;
    int code;
};

// The items of the filter combo boxes, in their order.
inline constexpr std::array<filter_kind_struct, 12> FILTER_KINDS = {{
    {"None", FILTER_NONE},
    {"Ormsby Bandpass", FILTER_ORMSBY_BANDPASS},
    {"Ormsby Notch", FILTER_ORMSBY_NOTCH},
    {"Ormsby Lowpass", FILTER_ORMSBY_LOWPASS},
    {"Ormsby Highpass", FILTER_ORMSBY_HIGHPASS},
    {"Butterworth Bandpass", FILTER_BUTTERWORTH_BANDPASS},
    {"Butterworth Notch", FILTER_BUTTERWORTH_NOTCH},
    {"Butterworth Lowpass", FILTER_BUTTERWORTH_LOWPASS},
    {"Butterworth Highpass", FILTER_BUTTERWORTH_HIGHPASS},
    {"Ricker", FILTER_RICKER},
    {"Phase Shift (Hilbert transform)", FILTER_PHASE_SHIFT},
    {"Cardinal Sine", FILTER_CARDINAL_SINE},
}};

// The largest transform length a filter is designed with; longer operators cannot be designed.
inline constexpr int MAX_FILTER_FFT_LENGTH = 1 << 22;

// The sizes of a filter of filterLength seconds at dt seconds for traces of ns samples: half the
// operator, its length L = 2 half + 1 and the transform length nfft (a power of two that holds L
// and half + ns). None when the filter cannot be designed: dt not above 0, ns below 1, a negative
// half, or a transform length below 4 or above MAX_FILTER_FFT_LENGTH.
struct filter_sizes_struct {
    int half = 0;
    int length = 1;
    int nfft = 0;
};
std::optional<filter_sizes_struct> FilterSizes(double filterLength, double dt, int ns);

// Array operations.
// k mod n in 0 .. n - 1 for n > 0.
int FlooredModulo(long long k, int n);
// to[i] = factor x from[i] for i < n (to may be from).
void ScaleSamples(const double* from, double* to, double factor, int n);
// to[i] = from[(i - k) mod n]: a circular delay by k (k < 0 advances); to must not be from.
void DelaySamples(const double* from, double* to, int n, long long k);
// In place: array'[i] = array[(i + k) mod n] (k > 0 moves towards lower indexes).
void RotateSamples(double* array, int n, long long k);
// True when none of the n values is a NaN or an infinity.
bool AllFinite(const double* values, int n);

// Time-domain operators on 2 half + 1 taps (lag k at taps[half + k]).
// Trapezoid low-pass with pass edge fa and stop edge fb (Hz).
void TrapezoidLowPassOperator(double* taps, int half, double dt, double fa, double fb);
// Ricker wavelet of the given peak frequency (Hz).
void RickerOperator(double* taps, int half, double dt, double peakFrequency);
// A constant phase rotation by the given angle (degrees).
void PhaseRotationOperator(double* taps, int half, double degrees);
// Cardinal sine: a delay by shift seconds (whole samples returned, the fraction by a sinc
// interpolator) or, without a shift, a sinc of the given frequency. Returns the whole-sample delay
// by which the caller delays the operator.
int CardinalSineOperator(double* taps, int half, double dt, double shift, double frequency);

// Frequency-domain responses on the bins 0 .. nfft/2 of a packed spectrum (imaginary parts 0).
// Their maths is checked: a response that takes 0 to a negative power (a negative slope) raises
// X_EMathError, as does every other maths error of the designs below.
void ButterworthLowPassResponse(double* spectrum, int nfft, double dt, double fc, double slope);
// False, with nothing written, when the corner lies at or above the Nyquist frequency or the
// response's exponent cannot be computed.
bool ButterworthHighPassResponse(double* spectrum, int nfft, double dt, double fc, double slope);
// Keeps a up to the bin of f1, blends a into b up to the bin of f2 and takes b from there (real
// parts only); the result is in a.
void CrossFadeSpectra(double* a, const double* b, int nfft, double dt, double f1, double f2);
// The Butterworth filter of the code (-1 to -4) with the slot's six parameters p.
bool ButterworthSpectrum(double* spectrum, int nfft, double dt, int code, const double* p);

// Turns the spectrum (nfft + 2 doubles) into the first m samples of the causal minimum-phase
// operator of the same power spectrum (plus a 0.1 % stabilisation), written to spectrum[0 .. m-1].
// False, with the spectrum zeroed, for an all-zero or unusable power spectrum.
bool MinimumPhaseOperator(double* spectrum, int m, int nfft);

// The spectrum (nfft + 2 doubles) of one filter's operator, with lag 0 at index 0 (the cardinal
// sine's whole-sample delay later). False, with output zeroed, when the operator cannot be
// designed, is not finite or does not fit in nfft samples.
bool FilterOperatorSpectrum(double* output, int half, const double* p, double dt, int nfft,
                            int code);

// Writes the combined operator of the used slots into output[0 .. outLength-1] and returns the
// index of its zero-time sample; with no slot used, a unit spike. None, with output zeroed, when a
// slot's operator, their product or the minimum phasing fails (nothing is written when outLength
// is below 1 or nfft below 4).
std::optional<int> DesignFilterOperator(double* output, int outLength, double dt,
                                        const int* codes, const double* parameters, int half,
                                        int numSlots, bool minimumPhase, int nfft);
