#pragma once
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Marks an English message pattern for Qt's translation tools without
// needing Qt here; the window translates it in the context given.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// A sentence the user reads, kept in its parts so that each program can say
// it in its own language: an English pattern with %1, %2 ... (marked with
// QT_TRANSLATE_NOOP("Messages", ...)) and its arguments, each a phrase of
// its own or words kept as they are (a file's name, a number, a library's
// own explanation). hsi-cli says it in English; the window translates the
// patterns.
class Phrase {
public:
    // Words kept as they are.
    Phrase(std::string words) : text_(std::move(words)), kept_(true) {}
    Phrase(const char* words) : Phrase(std::string(words)) {}
    // A pattern to translate, and its arguments.
    Phrase(const char* pattern, std::vector<Phrase> args) : text_(pattern), args_(std::move(args)), kept_(false) {}

    bool Kept() const { return kept_; }
    const std::string& Text() const { return text_; }
    const std::vector<Phrase>& Args() const { return args_; }

    // The English: each %n replaced by its argument's English.
    std::string English() const;
    // The same with every pattern through `translate` (pattern -> pattern)
    // first.
    template <class Translate>
    std::string In(const Translate& translate) const
    {
        if (kept_) return text_;
        std::vector<std::string> args;
        for (const Phrase& a : args_) args.push_back(a.In(translate));
        return Fill(translate(text_), args);
    }

private:
    static std::string Fill(const std::string& pattern, const std::vector<std::string>& args);

    std::string text_;
    std::vector<Phrase> args_;
    bool kept_;
};

inline std::string Phrase::Fill(const std::string& pattern, const std::vector<std::string>& args)
{
    std::string out;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const char c = pattern[k];
        if (c == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9' &&
            std::size_t(pattern[k + 1] - '1') < args.size()) {
            out += args[std::size_t(pattern[k + 1] - '1')];
            ++k;
        } else {
            out += c;
        }
    }
    return out;
}

inline std::string Phrase::English() const
{
    return In([](const std::string& pattern) { return pattern; });
}

// The system's reason for errno `error`, its English words being the
// pattern the window translates.
Phrase SystemReason(int error);

// The one error type of the platform layer: its message is what the user
// reads, in English (Message) or, where it was made from a phrase, in the
// window's language too (Said).
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    explicit Exception(const char* message) : std::runtime_error(message) {}
    explicit Exception(const Phrase& said)
        : std::runtime_error(said.English()), said_(std::make_shared<const Phrase>(said))
    {
    }
    std::string Message() const { return what(); }
    // What the message was made from; the English words kept as they are
    // for a message made from them.
    Phrase Said() const { return said_ ? *said_ : Phrase(Message()); }

private:
    std::shared_ptr<const Phrase> said_;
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
        return Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Out of memory"), {}));
    } catch (const std::exception& e) {
        return Exception(e.what());
    } catch (...) {
        return Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "An unexpected error occurred"), {}));
    }
}
