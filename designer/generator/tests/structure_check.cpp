// Block, label and call checks of generated program text.
#include "structure_check.h"

#include "program_checks.h"

#include <cctype>
#include <map>
#include <set>
#include <vector>

namespace gentest {
namespace {

// Reads generated program text line by line and returns the first problem as a message, or an
// empty string when there is none. CheckBlocks keeps a stack of open blocks and judges nesting as
// it goes, but collects the GOTOs and judges them after the last line, since a label may stand
// below its jump. CheckProgram runs CheckBlocks first, then gathers the routine names and looks up
// each GOSUB target among them. Statements are recognised by exact upper-case spelling from the
// start of the line, so indented ones are not seen as blocks.
bool startsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }
// The size test must come first, because the subtraction is unsigned and would wrap for a line
// shorter than the suffix.
bool endsWith(const std::string& line, const std::string& suffix)
{
    return line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Empty text is refused so that a line holding just ":" is not taken for a label.
bool isIdentifier(const std::string& text)
{
    if (text.empty()) return false;
    for (char ch : text) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    }
    return true;
}

// "NAME:" alone on a line.
bool isLabel(const std::string& line, std::string& name)
{
    if (!endsWith(line, ":")) return false;
    // name is overwritten even when the result is false, so it may be used only after true.
    name = line.substr(0, line.size() - 1);
    return isIdentifier(name);
}

// The identifier after keyword (e.g. "GOTO ") anywhere in the line, outside literals.
bool target(const std::string& line, const std::string& keyword, std::string& name)
{
    // Each quote flips the state, so the jump in Qel_Print$ = "GOTO X" is ignored.
    bool inLiteral = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') inLiteral = !inLiteral;
        if (inLiteral || line.compare(i, keyword.size(), keyword) != 0) continue;
        // The keyword must open the line or follow a blank or ")", so "ON TIMER(2,50) GOSUB FN_T"
        // yields FN_T while the tail of a longer word does not match.
        if (i > 0 && line[i - 1] != ' ' && line[i - 1] != ')') continue;
        size_t end = i + keyword.size();
        while (end < line.size() && line[end] != ' ') ++end;
        name = line.substr(i + keyword.size(), end - i - keyword.size());
        return true;
    }
    return false;
}

// elseSeen has a meaning for IF blocks only.
struct Block {
    std::string kind;  // IF, WHILE, FOR, SUB
    bool elseSeen = false;
};

// routine is where the jump stands, empty for the main program. where keeps the line's
// description, because the jump is judged after the loop has moved on.
struct Jump {
    std::string label;
    std::string routine;
    std::string where;
};

}  // namespace

std::string CheckBlocks(const std::string& text)
{
    // Looks at the whole text before it is split; an empty text passes.
    if (!text.empty() && !endsWith(text, "\r\n")) return "last line without CR LF";
    std::vector<Block> open;
    std::map<std::string, std::string> labels;  // label -> routine ("" main program)
    std::vector<Jump> jumps;
    std::string routine;
    int number = 0;
    for (const std::string& line : SplitLines(text)) {
        ++number;
        const std::string where = " at line " + std::to_string(number) + ": " + line;
        // CR LF pairs were used up by the splitting, so either character still inside a line stood
        // alone.
        if (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos)
            return "lone CR or LF" + where;
        // Only the innermost block can be closed. That is how crossed blocks are found: END IF
        // directly after WHILE fails even if an IF is open further out.
        auto closes = [&](const std::string& kind) {
            if (open.empty() || open.back().kind != kind) return false;
            open.pop_back();
            return true;
        };
        std::string name;
        if (startsWith(line, "IF ") && endsWith(line, " THEN")) {
            open.push_back({"IF"});
        } else if (startsWith(line, "ELSE IF ") || line == "ELSE") {
            if (open.empty() || open.back().kind != "IF") return "ELSE outside IF" + where;
            // Applies to ELSE IF as well as ELSE, as neither may follow the ELSE of the same IF.
            if (open.back().elseSeen) return "ELSE after ELSE" + where;
            if (line == "ELSE") open.back().elseSeen = true;
            if (startsWith(line, "ELSE IF ") && !endsWith(line, " THEN")) return "ELSE IF without THEN" + where;
        } else if (line == "END IF") {
            if (!closes("IF")) return "END IF without IF" + where;
        } else if (startsWith(line, "WHILE ")) {
            open.push_back({"WHILE"});
        } else if (line == "WEND") {
            if (!closes("WHILE")) return "WEND without WHILE" + where;
        } else if (startsWith(line, "FOR ")) {
            open.push_back({"FOR"});
        } else if (line == "NEXT" || startsWith(line, "NEXT ")) {
            if (!closes("FOR")) return "NEXT without FOR" + where;
        } else if (startsWith(line, "SUB ")) {
            if (!open.empty()) return "SUB inside a block" + where;
            open.push_back({"SUB"});
            routine = line.substr(4);
        } else if (line == "END SUB") {
            if (!closes("SUB")) return "END SUB without SUB, or a block left open" + where;
            // Labels and jumps after this line belong to the main program again.
            routine.clear();
        } else if (isLabel(line, name)) {
            if (labels.count(name)) return "label defined twice" + where;
            labels[name] = routine;
        } else if (startsWith(line, "IF ") || startsWith(line, "ELSE")) {
            // The well-formed lines were taken by the branches above, so what arrives here is an
            // IF that does not end in THEN, or a word such as ELSEIF.
            return "IF without THEN" + where;
        }
        if (target(line, "GOTO ", name)) jumps.push_back({name, routine, where});
    }
    // Names the innermost block: SUB A followed by an open IF reports "unclosed IF".
    if (!open.empty()) return "unclosed " + open.back().kind;
    for (const Jump& jump : jumps) {
        auto label = labels.find(jump.label);
        if (label == labels.end()) return "GOTO to a label that does not exist" + jump.where;
        if (label->second != jump.routine) return "GOTO to a label of another routine" + jump.where;
    }
    return {};
}

std::string CheckProgram(const std::string& program)
{
    if (std::string blocks = CheckBlocks(program); !blocks.empty()) return blocks;
    std::set<std::string> routines;
    for (const std::string& line : SplitLines(program)) {
        // All names are gathered before the first call is checked, because the main program may
        // call routines written below it.
        if (startsWith(line, "SUB ")) routines.insert(line.substr(4));
    }
    int number = 0;
    for (const std::string& line : SplitLines(program)) {
        ++number;
        std::string name;
        if (target(line, "GOSUB ", name) && !routines.count(name))
            return "GOSUB of a routine that does not exist at line " + std::to_string(number) + ": " + line;
    }
    return {};
}

}  // namespace gentest
