/* Stand-in for the kit's display library source. Generated code includes it;
   the functions live in a separate recording implementation for tests. */
