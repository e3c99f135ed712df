#include "segy/Shotutils.h"

int FindNearestShot(const std::vector<shot_summary_struct>& shots, double x)
{
    const int n = static_cast<int>(shots.size());
    if (n < 2)
        return 0;
    int lo = 0;
    int hi = n - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        const double value = shots[mid].value;
        if (x == value)
            return mid;
        if (x < value)
            hi = mid;
        else if (x > value)
            lo = mid;
        else
            return lo; // x or the value is not a number: no side to take
    }
    return x - shots[lo].value > shots[hi].value - x ? hi : lo;
}
