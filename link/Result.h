#pragma once
// A value, or the failure that kept it from being made: what the loaders
// return (a settings file, a firmware image, a port's device name). The
// failure is a CommandResult that did not succeed, so the window shows it
// and vireo-cli maps it to an exit status exactly as a reader command's
// end. What yields no value (a save, a transfer) returns CommandResult
// itself.
//
//     const Result<FirmwareImage> image = FirmwareImage::Load(path);
//     if (!image.succeeded())
//         return image.failure();
//     send(*image);

#include "link/CommandResult.h"

#include <QtGlobal>

#include <utility>
#include <variant>

template <typename T>
class [[nodiscard]] Result
{
public:
    // Succeeded, with `value`.
    Result(T value) : state_(std::in_place_index<HasValue>, std::move(value)) {}
    // Failed: `failure` must not be a success.
    Result(CommandResult failure) : state_(std::in_place_index<HasFailure>, std::move(failure))
    {
        Q_ASSERT(!std::get<HasFailure>(state_).succeeded());
    }

    bool succeeded() const { return state_.index() == HasValue; }

    // The value; only when succeeded.
    const T& value() const& { return std::get<HasValue>(state_); }
    T& value() & { return std::get<HasValue>(state_); }
    T&& value() && { return std::get<HasValue>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    // How it failed and what to tell; Done with no message when it
    // succeeded.
    const CommandResult& failure() const
    {
        static const CommandResult none;
        return succeeded() ? none : std::get<HasFailure>(state_);
    }

private:
    static constexpr std::size_t HasFailure = 0;
    static constexpr std::size_t HasValue = 1;

    std::variant<CommandResult, T> state_;
};
