// Fast Fourier transforms of the trace processing library, the products of two spectra and the
// sizes that go with them. Every function works in place on arrays that the caller owns. The
// transforms keep the twiddle factors of each length they meet (made once, safe from any thread)
// and a scratch buffer per thread, so that a call allocates nothing once a length has been used.
//
// A real series of n samples (n a power of two, at least 4) and its packed half spectrum share one
// array of n + 2 doubles: bin k (k = 0 .. n/2, frequency k / (n dt)) has its real part at 2k and
// its imaginary part at 2k + 1; bins 0 and n/2 have imaginary part 0.
#pragma once

// Products above this size stop a spectrum product.
inline constexpr double SPECTRUM_OVERFLOW_LIMIT = 1e36;

// In place over m complex values (m a power of two, at least 2, stored as re, im pairs):
// data[k] = sum over j of data[j] exp(sign 2 pi i j k / m), unscaled.
void ComplexFft(int m, double* data, int sign);

// In place: data[0 .. n-1] holds the real series, on return data[0 .. n+1] its packed half
// spectrum X[k] = sum over j of x[j] exp(sign 2 pi i j k / n). Callers pass sign -1.
void RealFftForward(int n, double* data, int sign);

// In place: data[0 .. n+1] holds a packed half spectrum of a Hermitian spectrum of n bins; on
// return data[0 .. n-1] holds n times its inverse transform (callers divide by n). data[n] and
// data[n+1] are left as they were. Callers pass sign +1.
void RealFftInverse(int n, double* data, int sign);

// values[0 .. n/2] are the real samples of a real, even spectrum of n bins; on return they hold
// the first n/2 + 1 samples of its (unscaled) inverse transform. Uses one scratch array.
void EvenSpectrumInverse(int n, double* values, int sign);

// out = scale (a b) bin by bin over count doubles (count even; out may be a). Returns 0, or -1 at
// the first bin whose real or imaginary part is not within SPECTRUM_OVERFLOW_LIMIT (the bins
// before it stay written, the rest untouched).
int MultiplySpectra(const double* a, const double* b, int count, double scale, double* out);
// The same with the conjugate of b (a correlation).
int MultiplySpectraConjugate(const double* a, const double* b, int count, double scale,
                             double* out);

// The smallest power of two from 2 to 2^30 that is at least n; 0 when n > 2^30.
int NextFftLength(long long n);

// Rounds halves away from zero (2.5 gives 3, -2.5 gives -3); saturates at the int range, NaN gives 0.
int RoundAwayFromZero(double x);
