#pragma once

#include "app/history/EditCommand.h"
#include "app/history/MetadataField.h"

// One descriptive text of the theme set changed; a run of typing in one
// field is one step.
class TMetadataCommand : public TEditCommand
{
public:
    TMetadataCommand(TEditHistory &AHistory, TMetadataField AField, const QString &ABefore, const QString &AAfter);

    int id() const override { return MetadataTypingId; }
    bool mergeWith(const QUndoCommand *AOther) override;

protected:
    void Store(bool AAfter) override;
    void Show(bool AAfter) override;

private:
    TMetadataField FField;
    QString FBefore;
    QString FAfter;
};
