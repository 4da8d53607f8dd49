// Which pages a device type gets. The trees are data: resources/pagetrees/ has a file per family, a node per line.
//
//     native "Web Mode" TModuleBasics
//         folder "Security"
//             web "Dip Setting" dip.htm if-bit 10
//             web "Firmware Upgrade" upload.htm single-device
//
// "if-bit N" and "unless-bit N" tie a node and its subtree to an option bit of the type word. Captions and paths are
// the devices' own, letter for letter: the families do not agree on their spelling.
#pragma once

#include <string>
#include <vector>

struct TPageNode
{
    enum class TKind
    {
        Folder,
        Native,
        Web,
    };

    TKind Kind = TKind::Folder;
    int Depth = 0; // the parent is the nearest earlier node that is less deep
    std::string Caption;
    std::string Target;       // the class of a native page, or the path of a web page below the device's root
    bool MultiSetting = true; // whether a web page's form posts may go to several devices

    bool operator==(const TPageNode&) const = default;
};

// In tree order; empty for a family that has no tree.
std::vector<TPageNode> PageTreeOf(int typeWord);
