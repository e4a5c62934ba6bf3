#pragma once
// The program's own pictures, compiled in as resources under ":/pictures": the toolbar icons,
// the splash backdrop, the label strip's background and knob, and the edit control's gutter
// markers. Each accessor loads its file on first use and hands out the same picture for the
// rest of the run; a picture that cannot be read is null and is tried again on the next call.

#include <QImage>
#include <QString>

#include <memory>

namespace EmbeddedPictures
{

using Picture = std::shared_ptr<QImage>;

Picture Matgraphic2();
Picture New1();
Picture Open();
Picture Save();
Picture Undo();
Picture Redo();
Picture Cut();
Picture Copy();
Picture Paste();
Picture Print1();
Picture Circuit();
Picture Options();
Picture Syntax();
Picture Run();
Picture plasticBack();
Picture knobImage();
Picture bookmarksimg();
Picture blockEndMarker();
Picture blockFoldedMarker();
Picture blockFoldedTrailMarker();
Picture blockStartMarker();

// The accessor of the picture with that name ("blockStartMarker", "New1", ...); null for a
// name that is none of them. The edit control's picture source.
Picture byName(const QString &name);

// The folder the files are read from; the compiled-in resources unless a test points it
// elsewhere. Pictures already loaded stay loaded.
void setFolder(const QString &folder);

// Forgets every loaded picture and reads from the compiled-in resources again, as at program
// start. Pictures already handed out stay valid.
void reset();

} // namespace EmbeddedPictures
