// The bare page's one door from its code into the page.
mergeInto(LibraryManager.library, {
  bare_draw: function (frame) { Module.draw(frame); },
});
