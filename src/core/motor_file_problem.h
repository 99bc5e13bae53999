// What can be wrong with a motor file, and where: the readers of thrust-curve files report
// it, and failure_text.h puts it into words.
#pragma once

#include <string>

namespace rocket {

enum class MotorFileFault {
    Unreadable,        // the file cannot be opened or read
    NoMotor,           // the file holds no motor at all
    BadHeader,         // a motor's header line has too few items
    MissingWeight,     // a motor without its propellant or total weight
    MissingName,       // a motor without its designation or maker
    MalformedNumber,   // an item that should be a number is not one
    NegativeWeight,    // a weight below zero
    MissingPoint,      // a thrust-curve line without both a time and a thrust
    TimeBackwards,     // a point earlier than the one before it, or before 0
    NegativeThrust,    // a thrust below zero
    CurveNotEnded,     // the last point of a curve has a thrust other than 0
    NoCurve,           // a motor without thrust points (and, in XML, without its stated totals)
    MalformedXml,      // the XML itself cannot be read
};

struct MotorFileProblem {
    MotorFileFault fault = MotorFileFault::Unreadable;
    int line = 0;           // 1-based; 0 where no line applies (the file as a whole)
    std::string element;    // the XML element ("eng-data"), empty for a line-based file
    std::string item;       // what was found ("1O.5", an attribute name, the system's reason)
    std::string before;     // the time of the point before, where a time goes backwards
    std::string motor;      // the motor the problem belongs to, where one has begun
};

}  // namespace rocket
