#pragma once

#include "document/EditCommand.h"
#include "document/MetadataField.h"

#include <QString>

// One descriptive text of the set changed; typing in one field is one step.
class TMetadataCommand : public TEditCommand
{
public:
    TMetadataCommand(TThemeSetDocument &ADocument, TMetadataField AField, const QString &ABefore,
                     const QString &AAfter);

    int id() const override { return MetadataTypingId; }
    bool mergeWith(const QUndoCommand *AOther) override;
    void redo() override;
    void undo() override;

private:
    TMetadataField FField;
    QString FBefore;
    QString FAfter;
};
