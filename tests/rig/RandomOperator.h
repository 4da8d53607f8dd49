// An operator who works the station by the throw of dice, and answers its questions and choosers the same way.
// Devices vanish and are discovered anew at any moment, also while a box or a dialog waits.
#pragma once

#include "rig/Station.h"

#include <QTimer>

#include <random>

class TRandomOperator : private Ui::TDesktop
{
public:
    // The station must have been started.
    TRandomOperator(TStation& station, unsigned seed);
    ~TRandomOperator() override;

    void Act();

    bool OpensWebPages = false;

private:
    int Below(qsizetype limit) { return static_cast<int>(m_Dice() % static_cast<size_t>(limit)); }
    auto OneOf(const auto& choices) { return choices[Below(std::ssize(choices))]; }

    void SelectDevices();
    void OpenDevicePage();
    void OpenTool();
    void GiveCommand();
    void WorkPage();
    void Work(QWidget& control);
    void DeleteDevice();
    void LetTimePass();
    void Hesitate();
    void CloseDialog();

    void Show(const Ui::TMessage&) override {}
    Ui::TAnswer Ask(const Ui::TMessage& question, const std::vector<Ui::TAnswer>& answers) override;
    std::optional<QString> Choose(Ui::TChooser chooser, const Ui::TFileChoice& choice) override;
    void Open(const QString&) override {}

    TStation& m_Station;
    std::mt19937 m_Dice;
    Ui::TDesktop* const m_Previous = Ui::SetDesktop(this);
    QTemporaryDir m_Files;
    QTimer m_DialogWatch;
};
