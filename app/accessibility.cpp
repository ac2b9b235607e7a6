/*
 * Supplies Qt with accessibility interfaces for the window's own widgets. installAccessibility
 * registers windowControls as a factory; Qt hands it a class name and an object, and it wraps the
 * object in the class that fits. The wrappers keep no state of their own: they read the widget at
 * the moment they are asked, and leave what they don't handle to QAccessibleWidget.
 */
#include "accessibility.h"

#include "captionedlabel.h"
#include "pictureview.h"
#include "wrapcheckbox.h"

#include <QAccessibleWidget>

namespace {

class AnswerBoxAccessible : public QAccessibleWidget
{
public:
    explicit AnswerBoxAccessible(WrapCheckBox *box)
        : QAccessibleWidget(box, QAccessible::CheckBox)
    { }

    // The cast holds because the constructor accepts nothing but a WrapCheckBox.
    WrapCheckBox *box() const { return static_cast<WrapCheckBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString caption = box()->caption();
            // The number is filled in before the caption, so a %1 inside the caption stays plain
            // text. Box 3 without a caption is named "Ответ 3".
            return caption.isEmpty() ? QStringLiteral("Ответ %1").arg(box()->number())
                                     : QStringLiteral("Ответ %1: %2").arg(box()->number()).arg(caption);
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The base state knows nothing of checking, so both flags are set here. Without checkable,
        // an unchecked box would look like one that cannot be checked.
        state.checkable = true;
        state.checked = box()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        return box()->isEnabled() ? QStringList {toggleAction()} : QStringList {};
    }

    void doAction(const QString &actionName) override
    {
        // Tested again because the box may have been disabled since the action names were read.
        if (actionName == toggleAction() && box()->isEnabled())
            box()->click();
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        // The digit keys of the window toggle the boxes.
        if (actionName == toggleAction())
            return {QString::number(box()->number())};
        return {};
    }
};

class CaptionedLabelAccessible : public QAccessibleWidget
{
public:
    explicit CaptionedLabelAccessible(CaptionedLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const CaptionedLabel *>(widget());
        // An empty value gives the bare caption, with no colon left hanging.
        if (t == QAccessible::Name)
            return label->text().isEmpty() ? label->caption() : label->caption() + QStringLiteral(": ") + label->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

// A picture, named for its question; a picture that cannot be shown says why.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(PictureView *view)
        : QAccessibleWidget(view, QAccessible::Graphic)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const PictureView *>(widget())->failure();
        return QAccessibleWidget::text(t);
    }
};

// The static casts rest on the exact class name compared just before them. On null Qt goes on
// looking, up to the base classes' names, so other widgets keep their usual interfaces.
QAccessibleInterface *windowControls(const QString &className, QObject *object)
{
    if (className == QLatin1StringView("PictureView"))
        return new PictureAccessible(static_cast<PictureView *>(object));
    if (className == QLatin1StringView("ResultsChart"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Chart);
    if (className == QLatin1StringView("WrapCheckBox"))
        return new AnswerBoxAccessible(static_cast<WrapCheckBox *>(object));
    if (className == QLatin1StringView("CaptionedLabel"))
        return new CaptionedLabelAccessible(static_cast<CaptionedLabel *>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The initialiser of a local static runs once, so repeated calls do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(windowControls);
        return true;
    }();
    Q_UNUSED(installed);
}
