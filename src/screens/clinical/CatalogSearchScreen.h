#pragma once

#include "core/ScreenScale.h"
#include "db/CatalogRepository.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class CatalogModel;
class ClinicContext;
class QModelIndex;
namespace Ui {
class CatalogSearchScreen;
}

// The search screen of a catalogue: live searches by name and by the second column in the
// Turkish alphabet, favourites or everything, a favourite toggled by a click in its cell, a
// row picked by a double click (the screen stays open for further picks) and the doctor's own
// entries added. The diagnosis and drug catalogues differ only in their texts and in what a
// pick does.
class CatalogSearchScreen : public QWidget
{
    Q_OBJECT

public:
    // The catalogues and their entry dialogs grow with the screen: a third wider than designed
    // on a 1366 pixel screen, nearly twice on a 1920 pixel one.
    static constexpr ScreenScale::DesignWidths CatalogScreens{1040, 1040, 1040};

    struct Texts
    {
        QString windowTitle;
        QString nameLabel;
        QString detailLabel;
        QString favourites;
        QString all;
        QString hint;
        QString addButton;
        QStringList columns; // name, second column, favourite
    };

    CatalogSearchScreen(ClinicContext &context, const CatalogRepository::Catalog &catalog,
                        const Texts &texts, QWidget *parent = nullptr);
    ~CatalogSearchScreen() override;

    // Reads the current listing again, keeping the place in it.
    void relist();

protected:
    ClinicContext &context() { return m_context; }
    // A row was double-clicked: its name and second column.
    virtual void pick(const QString &name, const QString &detail) = 0;
    virtual void openAddDialog() = 0;

private:
    void list(CatalogRepository::Listing listing, const QString &text = QString());
    void clicked(const QModelIndex &index);

    std::unique_ptr<Ui::CatalogSearchScreen> m_ui;
    ClinicContext &m_context;
    const CatalogRepository::Catalog &m_catalog;
    CatalogModel *m_model;
    CatalogRepository::Listing m_listing = CatalogRepository::Listing::All;
    QString m_text;
};
