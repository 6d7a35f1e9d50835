#pragma once

#include <QWidget>

#include <array>

class AGClickableImageView;
class LatestImageJob;
class QAbstractButton;
class QCheckBox;
class QImage;
class QLabel;
class QNP_InventoryDocument;
class SB_InventoryItem;

// Beside a documents list: the selected document's preview, its main-document box and the
// buttons that act on its file. Controls carry the names the screen gives them
// ("documentPreview", "openButton", ...). A location's area has neither the box nor the text
// buttons to open and reveal (its icon buttons do both), and edits only "jpg", "png" and
// "heic" pictures.
class DocumentDetailArea : public QWidget {
    Q_OBJECT

public:
    // The buttons that act on the selected document's file.
    enum class FileButton {
        Open,
        Reveal,
        ImageEdit,
        ReplaceFromCamera,
        ReplaceFromFile,
        RevealInFinder,
        OpenExternal,
        ImageDelete
    };
    static constexpr int FileButtonCount = 8;

    enum class Owner { Item, Location };

    explicit DocumentDetailArea(Owner owner = Owner::Item, QWidget* parent = nullptr);

    // No document row is selected: no preview, every file button and the box off.
    void showNoDocument();
    // One or more document rows are selected and document is the current one (none while the
    // current one is not known). The file buttons act only on one document with a file; its
    // preview is the file's picture, decoded on a worker while "Loading preview..." shows, and
    // the image can be edited once the preview shows it is a photo. A preview that arrives
    // after the selection changed is not shown.
    void showDocument(const QNP_InventoryDocument* document, const SB_InventoryItem* item,
                      bool severalRows);

    // Whether the selected document's preview is still being made.
    bool isLoadingPreview() const;

    QAbstractButton* button(FileButton which) const { return m_buttons[size_t(which)]; }
    QCheckBox* mainDocumentCeckbox() const { return m_mainDocumentCeckbox; }
    AGClickableImageView* documentPreview() const { return m_documentPreview; }

private:
    void clearPreview();
    void loadPreview(const QString& path);
    void showPreview(const QString& path, const QImage& preview);
    void setFileButtonsEnabled(bool enabled);
    void setImageEditVisible(bool visible);
    bool isEditableImage(const QString& path) const;

    LatestImageJob* m_previewJob;
    AGClickableImageView* m_documentPreview = nullptr;
    QLabel* m_quickLookLabel = nullptr;
    QCheckBox* m_mainDocumentCeckbox = nullptr;
    QLabel* m_docImageEditLabel = nullptr;
    std::array<QAbstractButton*, FileButtonCount> m_buttons{};
    Owner m_owner;
};
