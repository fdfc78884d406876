// The answer of one step of a reader, writer, compiler or decompiler; a
// caller that drops it is found by the compiler.
#pragma once

namespace orv {

// A failed step keeps its error in the object that met it and answers
// Failed in the same statement (ErrorSlot::Fail); the source reader's
// statement steps answer NotMine for "not this statement". No number reads
// as an answer and no answer reads as a number.
enum class [[nodiscard]] StepResult{Failed, NotMine, Done};

} // namespace orv

// Passes a failed step up to the caller at once; any other answer goes on.
#define ORV_TRY(step)                                                                                                  \
    do {                                                                                                               \
        if (const ::orv::StepResult orvTry_ = (step); orvTry_ == ::orv::StepResult::Failed)                            \
            return orvTry_;                                                                                            \
    } while (0)
