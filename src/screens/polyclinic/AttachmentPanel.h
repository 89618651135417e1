#pragma once

#include <QWidget>

class DateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// One of the twin attachment tabs of an examination: pictures or documents. Both are this
// widget; only the names and captions differ.
class AttachmentPanel : public QWidget
{
    Q_OBJECT

public:
    struct Names
    {
        const char *nameEdit, *noteMemo, *chooseEdit, *pathLabel, *saveButton, *grid, *filterEdit,
            *datePicker, *filterButton, *allButton;
    };
    struct Captions
    {
        QString name, note, choose, hint, all;
        QStringList columns;
        bool preview = false; // the selected row's picture beside the entry
    };

    static const Names PictureNames;
    static const Captions PictureCaptions;
    static const Names DocumentNames;
    static const Captions DocumentCaptions;

    AttachmentPanel(const Names &names, const Captions &captions, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QPlainTextEdit *noteMemo() const { return m_noteMemo; }
    QLineEdit *chooseEdit() const { return m_chooseEdit; }
    QLabel *pathLabel() const { return m_pathLabel; }
    QLineEdit *filterEdit() const { return m_filterEdit; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *filterButton() const { return m_filterButton; }
    QPushButton *allButton() const { return m_allButton; }
    DateEdit *datePicker() const { return m_datePicker; }
    QTableView *grid() const { return m_grid; }
    // The grid's column titles: date, name, note, where the copy is.
    const QStringList &columnTitles() const { return m_columnTitles; }

    // The size a preview picture is scaled to; empty when the panel shows none.
    QSize previewSize() const;
    // Shows picture scaled into the preview, or says there is none to show.
    void showPreview(const QImage &picture);

signals:
    // The choose area was clicked, or Enter or Space pressed in its box.
    void chooseRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_nameEdit;
    QPlainTextEdit *m_noteMemo;
    QLineEdit *m_chooseEdit;
    QLabel *m_pathLabel;
    QPushButton *m_saveButton;
    QTableView *m_grid;
    QLineEdit *m_filterEdit;
    DateEdit *m_datePicker;
    QPushButton *m_filterButton;
    QPushButton *m_allButton;
    QWidget *m_chooseArea;
    QStringList m_columnTitles;
    QLabel *m_preview = nullptr;
};
