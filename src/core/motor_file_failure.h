// What can be wrong with a motor file, and where: the readers of thrust-curve files report
// it, and failure_messages.h puts it into words.
#pragma once

#include <cstdint>
#include <string>

namespace rocket {

enum class MotorFileFailureKind {
    Unreadable,       // the file cannot be opened or read
    NotRegularFile,   // a folder, a FIFO, a device or a socket: never opened for reading
    TooLarge,         // larger than a motor file may be (`size` holds its size)
    NotText,          // not a text file in UTF-8 or ASCII (UTF-16 or UTF-32, say)
    Cancelled,        // the user stopped the reading
    NoMotor,          // the file holds no motor at all
    BadHeader,        // a motor's header line has too few items
    MissingWeight,    // a motor without its propellant or total weight
    MissingName,      // a motor without its designation or maker
    MalformedNumber,  // an item that should be a number is not one
    NegativeWeight,   // a weight below zero
    MissingPoint,     // a thrust-curve line without both a time and a thrust
    TimeBackwards,    // a point earlier than the one before it, or before 0
    NegativeThrust,   // a thrust below zero
    NoImpulse,        // a curve whose every thrust is 0 (or a stated Itot of 0)
    NoCurve,          // a motor without thrust points (and, in XML, without its stated totals)
    MalformedXml,     // the XML itself cannot be read
};

struct MotorFileFailure {
    MotorFileFailureKind fault = MotorFileFailureKind::Unreadable;
    int line = 0;            // 1-based; 0 where no line applies (the file as a whole)
    std::string element;     // the XML element ("eng-data"), empty for a line-based file
    std::string item;        // what was found ("1O.5", an attribute name, the system's reason)
    std::string before;      // the time of the point before, where a time goes backwards
    std::string motor;       // the motor the problem belongs to, where one has begun
    std::uint64_t size = 0;  // TooLarge: the file's size in bytes
};

}  // namespace rocket
