#include "app/MainPages.h"

#include "app/LogFrame.h"
#include "ui/Text.h"

using Ui::TPicture;

void TMainPages::Create([[maybe_unused]] TSettings& settings)
{
    const TModule* root = &Add<TModuleDummy>(nullptr, TPicture::Root, Ui::ProductName);

    auto& devices = Add<TModuleDummy>(root, TPicture::Devices, "Devices");
    m_Tree.Model().SetDevicesNode(m_Nodes.at(&devices));

    // The log page has no node.
    m_Area.Add(*m_Pages.emplace_back(std::make_unique<TLogFrame>())->GetControl());
}

// A page may rely on those that were made before it.
void TMainPages::Destroy()
{
    m_Tree.View().SelectSilently({});
    while (!m_Pages.empty())
        m_Pages.pop_back();
}

TModule& TMainPages::AddPage(std::unique_ptr<TModule> page, const TModule* parent, TPicture picture)
{
    if (QWidget* control = page->GetControl())
        m_Area.Add(*control);
    m_Nodes[page.get()] = m_Tree.Model().AddPage(*page, picture, parent ? m_Nodes.at(parent) : QPersistentModelIndex());
    return *m_Pages.emplace_back(std::move(page));
}

void TMainPages::AddButton(const QString& caption, TPicture picture, const TModule& page)
{
    m_Actions.AddToolButton(caption, picture, [this, node = m_Nodes.at(&page)] { m_Tree.View().Select(node); });
}
