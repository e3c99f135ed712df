// A synthetic shot gather for the example project: first arrivals along a linear moveout, a few
// hyperbolic reflections and a little noise, with full geometry in the trace headers.
#pragma once

#include "segy/Segywriter.h"

struct example_gather_struct {
    int shots = 4;
    int channelsPerShot = 120;
    int samplesPerTrace = 1001;
    int sampleIntervalUs = 2000;
    double stationSpacing = 25.0;   // metres between receiver stations
    double firstBreakVelocity = 2000.0; // metres per second
    double noiseLevel = 5.0;        // standard deviation of the noise, in sample units
};

// The whole file, IBM floats, EBCDIC textual header; deterministic for given parameters.
segy_image_struct MakeExampleGather(const example_gather_struct& parms);

// The first-break time in seconds that the example uses for a source-receiver offset in metres.
double ExampleFirstBreakTime(double offset, const example_gather_struct& parms);
