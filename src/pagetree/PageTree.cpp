#include "pagetree/PageTree.h"

#include "protocol/TypeWord.h"

#include <QFile>

#include <iomanip>
#include <optional>
#include <sstream>

namespace
{

constexpr int IndentWidth = 4;

struct TLine
{
    TPageNode Node;
    bool Applies = true;
};

TLine ParseLine(const std::string& text, int typeWord)
{
    TLine line;
    line.Node.Depth = static_cast<int>(text.find_first_not_of(' ')) / IndentWidth;

    std::istringstream in(text);
    std::string word;
    in >> word >> std::quoted(line.Node.Caption);
    if (word != "folder")
    {
        line.Node.Kind = word == "web" ? TPageNode::TKind::Web : TPageNode::TKind::Native;
        in >> line.Node.Target;
    }
    while (in >> word)
    {
        if (word == "single-device")
            line.Node.MultiSetting = false;
        else if (int bit = 0; in >> bit)
            line.Applies = (typeWord >> bit & 1) == (word == "if-bit");
    }
    return line;
}

} // namespace

std::vector<TPageNode> PageTreeOf(int typeWord)
{
    QFile file(QString::asprintf(":/pagetrees/family-%02d.tree", Intp::Family(typeWord)));
    if (!file.open(QIODevice::ReadOnly))
        return {};

    std::vector<TPageNode> nodes;
    std::optional<int> omittedDepth;
    std::istringstream in(file.readAll().toStdString());
    for (std::string text; std::getline(in, text);)
    {
        if (text.empty() || text.starts_with('#'))
            continue;
        TLine line = ParseLine(text, typeWord);
        if (omittedDepth && line.Node.Depth > *omittedDepth)
            continue;
        omittedDepth = line.Applies ? std::nullopt : std::optional(line.Node.Depth);
        if (line.Applies)
            nodes.push_back(std::move(line.Node));
    }
    return nodes;
}
