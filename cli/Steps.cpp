/*
 * Gathers the steps of every group into one list in usage order, and answers questions about a
 * step from its table entry. These are: lookup by name, whether its first operand is a picture,
 * how many operands it takes, and how its usage line is laid out.
 */
#include "cli/Steps.h"

#include <string_view>

#include "cli/EditSteps.h"
#include "cli/ExplainSteps.h"
#include "cli/OutputSteps.h"
#include "cli/PictureSteps.h"
#include "cli/WholeSteps.h"
#include "cli/ViewSteps.h"
#include "cli/WorkspaceSteps.h"

std::vector<Step> AllSteps()
{
    std::vector<Step> steps;
    for (const auto group : {WorkspaceSteps(), PictureSteps(), OutputSteps(), ViewSteps(), WholeSteps(), ExplainSteps(), EditSteps()})
        steps.insert(steps.end(), group.begin(), group.end());
    return steps;
}

const Step* FindStep(const std::string& name)
{
    // Built once; the returned pointers stay valid because the vector is never changed afterwards.
    static const std::vector<Step> steps = AllSteps();
    for (const Step& step : steps)
        if (name == step.name) return &step;
    return nullptr;
}

bool ReadsPicture(const Step& step)
{
    for (const char* name : {"open", "open-bmp", "open-region", "open-bmp-region", "open-fit", "whole", "whole-bmp", "whole-segment"})
        if (std::string_view(step.name) == name) return true;
    return false;
}

bool TakesMorePoints(const Step& step) { return std::string_view(step.operands).ends_with("X Y..."); }

std::size_t OperandCount(const Step& step)
{
    std::size_t words = 0;
    for (const char* c = step.operands; *c; ++c)
        if (*c != ' ' && (c == step.operands || c[-1] == ' ')) ++words;
    return words;
}

std::string UsageLine(const std::string& head, const std::string& help)
{
    constexpr std::size_t column = 17;  // where the explanations start
    // With the two leading spaces, the help starts at the 20th column; "open FILE" (9 characters)
    // gets 8 spaces of padding.
    std::string line = "  " + head;
    // A head too long for its column puts the help on a line of its own.
    line += head.size() < column ? std::string(column - head.size(), ' ') : "\n" + std::string(column + 2, ' ');
    // Continuation lines of the help line up under its first.
    for (const char c : help) {
        line += c;
        if (c == '\n') line += std::string(column + 2, ' ');
    }
    return line + '\n';
}
