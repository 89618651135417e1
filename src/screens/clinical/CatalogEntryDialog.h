#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CatalogEntryDialog;
}

// The small dialog that adds an entry of the doctor's own to a catalogue: two texts, "KAYDET"
// and "İPTAL". Enter in the first text goes to the second, Enter there saves.
class CatalogEntryDialog : public QWidget
{
    Q_OBJECT

public:
    CatalogEntryDialog(const QString &title, const QString &firstLabel, const QString &secondLabel,
                       QWidget *parent = nullptr);
    ~CatalogEntryDialog() override;

signals:
    void added();

protected:
    // Checks and stores the two texts; true when the entry was added.
    virtual bool store(const QString &first, const QString &second) = 0;
    // What the dialog does after an entry was added: close, or empty itself for the next one.
    virtual void afterAdding() = 0;
    void empty();

private:
    void save();

    std::unique_ptr<Ui::CatalogEntryDialog> m_ui;
};
