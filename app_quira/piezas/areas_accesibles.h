#pragma once

// Screen readers and scrolling areas. Qt 6.4 answers a request for a scrolling
// area's child by its index without checking the index against the children it
// has now: the viewport, the scroll bars while they show, the corner widget. A
// screen reader asks by an index it counted a moment before, so a scroll bar hidden
// meanwhile (a list that got shorter) made Qt read past the end of its list and
// hand on a pointer to nothing, and the app ended. Ours are the same children,
// and an index past them gives none.
namespace areas_accesibles {

// For every scrolling area from now on; once is enough, more calls do nothing.
void instalar();

} // namespace areas_accesibles
