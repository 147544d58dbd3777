#pragma once
#include <new>
#include <stdexcept>
#include <string>

// The one error type of the platform layer: its message is what the user reads.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// The exception being handled, as the user is to read it: ours as it is,
// others with a plain message. Only inside a catch block.
inline Exception CaughtException()
{
    try {
        throw;
    } catch (const Exception& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Exception("Out of memory");
    } catch (const std::exception& e) {
        return Exception(e.what());
    } catch (...) {
        return Exception("An unexpected error occurred");
    }
}
