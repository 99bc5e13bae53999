// How the flight formulas check their steps. The formulas are written once, as templates
// on one of these policies:
//  - CheckedSteps works on single values and tests every result at once, throwing an
//    ArithmeticError that names the step, so a failure stops exactly where it happens;
//  - FlaggedBlockSteps works on a block of values (consecutive weights of the sweep's
//    grid) in plain IEEE arithmetic, element by element: a failing step only raises the
//    sticky floating-point flags (division by zero, overflow, invalid), which the caller
//    tests once for a whole row of blocks and, where one is raised, evaluates the row
//    again with CheckedSteps to find the step. A block's independent elements keep the
//    processor busy where a single evaluation waits on each step in turn.
// Every fault CheckedSteps reports raises one of those flags, and both policies run the
// same operations on the same operands, so both give the same bits.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "core/arithmetic.h"

namespace rocket {

// e^x and e^-x, from which both hyperbolic functions of x are formed.
template <class Value>
struct Exponentials {
    Value up;
    Value down;
};

struct CheckedSteps {
    using Value = double;

    static double add(double a, double b, Step step) { return checked::add(a, b, step); }
    static double sub(double a, double b, Step step) { return checked::sub(a, b, step); }
    static double mul(double a, double b, Step step) { return checked::mul(a, b, step); }
    static double div(double a, double b, Step step) { return checked::div(a, b, step); }
    static double sqrt(double x, Step step) { return checked::sqrt(x, step); }
    static double ln(double x, Step step) { return checked::ln(x, step); }
    static double exp(double x, Step step) { return checked::exp(x, step); }
    static double atan(double x, Step step) { return checked::atan(x, step); }
    // e^x, then e^-x.
    static Exponentials<double> exponentials(double x, Step step) {
        const double up = checked::exp(x, step);
        return {up, checked::exp(-x, step)};
    }
};

template <std::size_t Length>
struct FlaggedBlockSteps {
    using Value = std::array<double, Length>;

    template <class A, class B>
    static auto add(const A& a, const B& b, Step) {
        return each(a, b, [](double x, double y) { return x + y; });
    }
    template <class A, class B>
    static auto sub(const A& a, const B& b, Step) {
        return each(a, b, [](double x, double y) { return x - y; });
    }
    template <class A, class B>
    static auto mul(const A& a, const B& b, Step) {
        return each(a, b, [](double x, double y) { return x * y; });
    }
    template <class A, class B>
    static auto div(const A& a, const B& b, Step) {
        return each(a, b, [](double x, double y) { return x / y; });
    }
    template <class A>
    static auto sqrt(const A& a, Step) {
        return each(a, 0.0, [](double x, double) { return std::sqrt(x); });
    }
    template <class A>
    static auto ln(const A& a, Step) {
        return each(a, 0.0, [](double x, double) { return std::log(x); });
    }
    template <class A>
    static auto exp(const A& a, Step) {
        return each(a, 0.0, [](double x, double) { return std::exp(x); });
    }
    template <class A>
    static auto atan(const A& a, Step) {
        return each(a, 0.0, [](double x, double) { return std::atan(x); });
    }
    // e^x and e^-x of each element, side by side: two independent calls keep the processor
    // busier than a block of one and then a block of the other.
    static Exponentials<Value> exponentials(const Value& x, Step) {
        Exponentials<Value> result;
        for (std::size_t i = 0; i < Length; ++i) {
            result.up[i] = std::exp(x[i]);
            result.down[i] = std::exp(-x[i]);
        }
        return result;
    }

private:
    static double at(double x, std::size_t) { return x; }
    static double at(const Value& x, std::size_t i) { return x[i]; }

    // A single value where both operands are single values, else a block. The block is
    // returned by name, so it is built where the caller keeps it, not copied there.
    template <class Operation>
    static double each(double a, double b, Operation operation) {
        return operation(a, b);
    }
    template <class A, class B, class Operation>
    static Value each(const A& a, const B& b, Operation operation) {
        Value result;
        for (std::size_t i = 0; i < Length; ++i) result[i] = operation(at(a, i), at(b, i));
        return result;
    }
};

}  // namespace rocket
